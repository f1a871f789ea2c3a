#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class TweenAlpha;
class TweenRotation;

/// Draws the eye to a button while it is enabled: a turn once, and a fade in and out again and again, in real time.
class ButtonEffect : public Behaviour {
public:
    static void Describe(Schema<ButtonEffect>& schema);

private:
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }
    Routine Cycle();

    /// Carries the tweens that are not named.
    Ref<SceneObject> tweenTarget;
    Ref<TweenAlpha> tweenAlpha;
    Ref<TweenRotation> tweenRotation;
    float CycleDelay = 0;
};

}  // namespace zq
