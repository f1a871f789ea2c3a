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
    void PlayForward();
    void PlayReverse();
    /// Back to where the present direction begins.
    void ResetToBeginning();
    /// Forward from the beginning.
    void Restart();

    /// From 0 to 1, before easing.
    float Progress() const;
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
};

/// A tween with its two ends, which content gives as `from` and `to`.
template <class Quantity>
class TweenOf : public Tween {
public:
    Quantity from{};
    Quantity to{};
};

/// Of the object's widget, or else its panel.
class TweenAlpha : public TweenOf<float> {};
/// Of the object's widget.
class TweenColor : public TweenOf<Color> {};
/// Of the object's sprite.
class TweenFill : public TweenOf<float> {};
// Of the local pose.
class TweenPosition : public TweenOf<Vec3> {};
class TweenScale : public TweenOf<Vec3> {};
class TweenRotation : public TweenOf<float> {};

}  // namespace zq
