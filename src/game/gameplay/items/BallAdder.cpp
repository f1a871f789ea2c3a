/*
 * Collects itself when a ball enters it or the end line is reached, both through PlayerGetAdder.
 * While waiting it copies the rotation of one shared mark, so adders turn in step.
 */
#include "game/gameplay/items/BallAdder.h"

#include "engine/scene/Schema.h"
#include "engine/ui/controls/ClickSound.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/gameplay/board/HolderPool.h"

namespace zq {

ZQ_BEHAVIOUR(BallAdder);

void BallAdder::Describe(Schema<BallAdder>& schema) {
    schema.Inherit<MapHolder>();
    schema.Field(ZQ_MEMBER(effectSample));
}

void BallAdder::OnFrame() {
    if (const Ref<SceneObject> mark = BlockManager::Instance()->AdderTweenMarkObject)
        Object().SetLocalRotation(mark->LocalRotation());
}

void BallAdder::OnSensorEnter(SceneObject& other) {
    if (!Ball::On(other)) return;
    Get<ClickSound>()->Play();
    PlayerGetAdder();
}

void BallAdder::PlayerGetAdder() {
    // The effect hangs on the parent, so switching this object off does not hide it.
    SpawnEffect(effectSample, Object().Parent(), "plusBallMessage", Object().LocalPosition(), {6, 6, 1});
    ++BallManager::Instance()->normalBallCount;
    // The cell is given up before the holder goes inactive and becomes free for reuse.
    BlockManager::Instance()->BlockMapRemove(*this);
    Object().SetActive(false);
}

}  // namespace zq
