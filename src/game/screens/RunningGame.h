#pragma once

#include "game/gameplay/GlobalDefines.h"
#include "game/gameplay/board/BlockManager.h"

namespace zq {

using GameMode = BlockManager::GameMode;

/// What nearly every screen of the game scene asks of the managers.
namespace RunningGame {

GameMode Mode();
TurnState State();
/// A panel stops play by setting `POPUP`.
void SetState(TurnState state);
int MapIndex();

}  // namespace RunningGame

}  // namespace zq
