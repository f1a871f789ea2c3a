/*
 * Passes each request on to the block or ball manager and keeps no state itself, so both managers
 * must exist first.
 */
#include "game/screens/RunningGame.h"

#include "game/gameplay/balls/BallManager.h"

namespace zq {

GameMode RunningGame::Mode() {
    return BlockManager::Instance()->NowMode();
}

TurnState RunningGame::State() {
    return BallManager::Instance()->GameState();
}

void RunningGame::SetState(TurnState state) {
    BallManager::Instance()->SetGameState(state);
}

int RunningGame::MapIndex() {
    return BlockManager::Instance()->nowMap.index;
}

}  // namespace zq
