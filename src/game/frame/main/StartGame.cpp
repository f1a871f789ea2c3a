/*
 * Sets the stage and mode before showing the eyecatch, which is given the scene's name but neither
 * of those two.
 */
#include "game/frame/main/StartGame.h"

#include "game/frame/STM.h"
#include "game/player/PlayerManager.h"

namespace zq {

void StartGame(BlockManager::GameMode mode, int stage, Ref<SceneObject> popupParent, const char* scene) {
    PlayerManager& player = *PlayerManager::Instance();
    if (!player.isAccountLoaded) return;
    player.furtureStage = stage;
    BlockManager::Instance()->SetNowMode(mode);
    STM::I().PopupEyecatch(popupParent, true, scene);
}

}  // namespace zq
