/*
 * Chooses the callback that starts the flip-book: `OnCreate` with `AutoStart` alone, `OnEnable`
 * with `AutoRestart` too. The conditions exclude each other, so one enabling never starts two
 * sequences.
 */
#include "game/screens/effects/flipbooks/ImageRotationEffect.h"

#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(ImageRotationEffect);

void ImageRotationEffect::Describe(Schema<ImageRotationEffect>& schema) {
    schema.Inherit<FlipBook>();
    schema.Field(ZQ_MEMBER(AutoRestart));
}

void ImageRotationEffect::OnCreate() {
    if (AutoStart && !AutoRestart) EffectStart();
}

void ImageRotationEffect::OnEnable() {
    if (AutoStart && AutoRestart) EffectStart();
}

}  // namespace zq
