/*
 * Derives readiness from the animation id alone, so every id but `GACHA__ANI_TIME_BOX_READY`
 * counts as not ready.
 */
#include "game/frame/main/RewardBox.h"

#include "game/screens/anim/AF_SPRITE_ANI.h"
#include "game/screens/anim/AnimationIds.h"

namespace zq::RewardBox {

bool IsReady(Ref<AF_SPRITE_ANI> box) {
    return box && box->GetAnimationID() == GACHA__ANI_TIME_BOX_READY;
}

void SetReady(Ref<AF_SPRITE_ANI> box, bool isReady) {
    // Called from a per-frame refresh, so the animation is set only on a change.
    if (box && IsReady(box) != isReady)
        box->SetAnimation(isReady ? GACHA__ANI_TIME_BOX_READY : GACHA__ANI_TIME_BOX_OPENED);
}

}  // namespace zq::RewardBox
