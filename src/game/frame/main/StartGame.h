#pragma once

#include "game/gameplay/board/BlockManager.h"

namespace zq {

inline constexpr int kNoStage = -2;

/// Closes the curtain under `popupParent` and goes to the game. Until the player has been loaded it does nothing,
/// because the game would save an empty player over the real one.
void StartGame(BlockManager::GameMode mode, int stage, Ref<SceneObject> popupParent,
               const char* scene = "GameScene_stage");

}  // namespace zq
