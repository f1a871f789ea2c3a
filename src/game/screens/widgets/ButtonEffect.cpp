/*
 * Runs one coroutine for as long as the button is enabled, on unscaled time so that it goes on
 * while game time stands still. Enabling it again starts the cycle from its first wait.
 */
#include "game/screens/widgets/ButtonEffect.h"

#include "engine/scene/Schema.h"
#include "engine/ui/tweens/Tween.h"

namespace zq {

ZQ_BEHAVIOUR(ButtonEffect);

void ButtonEffect::Describe(Schema<ButtonEffect>& schema) {
    schema.Field(ZQ_MEMBER(tweenTarget));
    schema.Field(ZQ_MEMBER(tweenAlpha));
    schema.Field(ZQ_MEMBER(tweenRotation));
    schema.Field(ZQ_MEMBER(CycleDelay));
}

void ButtonEffect::OnEnable() {
    if (!tweenAlpha) tweenAlpha = tweenTarget->Get<TweenAlpha>();
    if (!tweenRotation) tweenRotation = tweenTarget->Get<TweenRotation>();
    Start(Cycle());
}

Routine ButtonEffect::Cycle() {
    co_await WaitForUnscaledSeconds(CycleDelay);
    tweenRotation->PlayForward();
    // With a CycleDelay of 2 the fade goes forward at 2 seconds, back at 3 and forward again at 5,
    // a period of one and a half delays.
    for (;;) {
        tweenAlpha->PlayForward();
        co_await WaitForUnscaledSeconds(CycleDelay / 2);
        tweenAlpha->PlayReverse();
        co_await WaitForUnscaledSeconds(CycleDelay);
    }
}

}  // namespace zq
