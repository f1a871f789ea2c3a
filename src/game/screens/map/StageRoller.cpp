/*
 * Starts a new game on the map after the current one and wraps at the end: with 500 stages, index
 * 499 leads to 500 % 500 = 0.
 */
#include "game/screens/map/StageRoller.h"

#include "engine/scene/Schema.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/screens/map/StageUI.h"

namespace zq {

ZQ_BEHAVIOUR(StageRoller);

void StageRoller::Describe(Schema<StageRoller>& schema) {
    schema.Handler(ZQ_MEMBER(StageRoll));
}

void StageRoller::StageRoll() {
    const int stages = StageUI::StageCount();
    // With no stages the remainder would divide by zero.
    if (stages > 0) BallManager::Instance()->MakeNewGame((BlockManager::Instance()->nowMap.index + 1) % stages);
}

}  // namespace zq
