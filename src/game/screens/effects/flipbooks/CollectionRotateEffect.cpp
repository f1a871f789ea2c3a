/*
 * Starts the inherited flip-book on creation when `AutoStart` is set; `FlipBook` does the stepping
 * and hides the sprite at the end.
 */
#include "game/screens/effects/flipbooks/CollectionRotateEffect.h"

#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(CollectionRotateEffect);

void CollectionRotateEffect::Describe(Schema<CollectionRotateEffect>& schema) {
    schema.Inherit<FlipBook>();
}

void CollectionRotateEffect::OnCreate() {
    if (AutoStart) EffectStart();
}

}  // namespace zq
