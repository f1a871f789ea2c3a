#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handler.h"
#include "engine/ui/tweens/Easing.h"

namespace zq {

/// Moves one property of its object between two values. It runs while it is enabled, shows its present value as soon
/// as it is enabled, and disables itself at its end. Every setting may be changed while it runs.
class Tween : public Behaviour {
public:
    enum class Style { Once, Loop, PingPong };

    /// duration, delay, ease, style (once, loop, ping_pong), group, scaledTime, finished.
    /// Handlers: PlayForward, PlayReverse, ResetToBeginning, Restart.
    static void Describe(Schema<Tween>& schema);

    /// These go on from the present progress.
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    /// Back to where the present direction begins.
    void ResetToBeginning();
    void PlayFromBeginning(bool forward);
    void Restart() { PlayFromBeginning(true); }

    /// From 0 to 1, before easing.
    float Progress() const { return m_progress; }
    void SetProgress(float progress);

    float duration = 1;
    float delay = 0;
    Easing::Ease ease = Easing::Ease::Linear;
    Style style = Style::Once;
    /// Which `TweenPlayer` plays it.
    int group = 0;
    /// By default a tween runs on while the game's clock stands still.
    bool scaledTime = false;
    HandlerList onFinished;

protected:
    /// `share` is the eased progress, which may overshoot.
    virtual void Apply(float share) = 0;

private:
    void Play(bool forward);
    void OnEnable() override { SetProgress(m_progress); }
    void OnStart() override { SetProgress(m_progress); }
    void OnFrame() override;

    float m_progress = 0;
    float m_waited = 0;
    bool m_isForward = true;
};

/// A tween with its two ends, which content gives as `from` and `to`.
template <class Quantity>
class TweenOf : public Tween {
public:
    Quantity from{};
    Quantity to{};

protected:
    virtual void Show(Quantity value) = 0;

private:
    void Apply(float share) final { Show(share == 1 ? to : Lerp(from, to, share)); }
};

/// Of the object's widget, or else its panel.
void SetAlphaOf(const SceneObject& object, float alpha);

class TweenAlpha : public TweenOf<float> {
public:
    static void Describe(Schema<TweenAlpha>& schema);

private:
    void Show(float value) override;
};

/// Of the object's widget.
class TweenColor : public TweenOf<Color> {
public:
    static void Describe(Schema<TweenColor>& schema);

private:
    void Show(Color value) override;
};

/// Of the object's sprite.
class TweenFill : public TweenOf<float> {
public:
    static void Describe(Schema<TweenFill>& schema);

private:
    void Show(float value) override;
};

class TweenPosition : public TweenOf<Vec3> {
public:
    static void Describe(Schema<TweenPosition>& schema);

private:
    void Show(Vec3 value) override { Object().SetLocalPosition(value); }
};

class TweenScale : public TweenOf<Vec3> {
public:
    static void Describe(Schema<TweenScale>& schema);

private:
    void Show(Vec3 value) override { Object().SetLocalScale(value); }
};

class TweenRotation : public TweenOf<float> {
public:
    static void Describe(Schema<TweenRotation>& schema);

private:
    void Show(float value) override { Object().SetLocalRotation(value); }
};

}  // namespace zq
