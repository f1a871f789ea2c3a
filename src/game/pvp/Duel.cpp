/*
 * Answers which stage a duel has reached, mostly from the STATE in Net_ST's battle record, which
 * PVP_EventManager sets.
 */
#include "game/pvp/Duel.h"

#include "engine/scene/Scenes.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/net/Net_ST.h"
#include "game/pvp/PVP_SystemSupport.h"

namespace zq::Duel {

PVP_SystemSupport& Support() {
    return *PVP_SystemSupport::Instance();
}

NetBattle& Record() {
    return Net_ST::I().PVP_INFO();
}

bool IsSearching() {
    return Record().STATE == NetBattle::PVP_STATE::JOIN_ROOM;
}

bool IsInBattle() {
    return Record().STATE == NetBattle::PVP_STATE::BATTLE;
}

bool IsOnBoard() {
    // The scene is tested first, so BlockManager's instance is not touched outside the game scene.
    return ActiveSceneName() == kGameScene && BlockManager::Instance()->NowMode() == BlockManager::GameMode::PVP;
}

}  // namespace zq::Duel
