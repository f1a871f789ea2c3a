/*
 * Registers the duel display with the duel's support object and fills its two sides from the
 * matching data.
 */
#include "game/pvp/hud/PVP_UserDataManager.h"

#include "engine/scene/Schema.h"
#include "game/pvp/Duel.h"
#include "game/pvp/PVP_SystemSupport.h"
#include "game/pvp/hud/PVP_UserInfo.h"

namespace zq {

ZQ_BEHAVIOUR(PVP_UserDataManager);

void PVP_UserDataManager::Describe(Schema<PVP_UserDataManager>& schema) {
    schema.Field(ZQ_MEMBER(pvpUser1_Info));
    schema.Field(ZQ_MEMBER(pvpUser2_Info));
}

void PVP_UserDataManager::OnCreate() {
    // The first display to register stays; a later one does not replace it.
    if (!Duel::Support().UserDataManager) Duel::Support().UserDataManager = Object();
}

void PVP_UserDataManager::Init(bool aiMatch) const {
    const MatchingDataInfo& players = Duel::Support().matchingData.Data();
    // The player's side is never the AI, even in an AI match.
    pvpUser1_Info->Init(players.myData, false, false);
    pvpUser2_Info->Init(players.EnemyData, true, aiMatch);
}

}  // namespace zq
