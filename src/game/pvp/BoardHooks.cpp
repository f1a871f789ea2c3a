/*
 * Passes the board's questions and events on to the duel, so the board itself needs to know
 * neither the duel's screen nor its messages. The match as a whole lives in PVP_SystemSupport,
 * while the player's own progress is kept in user1 of PVP_System.
 */
#include "game/pvp/BoardHooks.h"

#include "game/pvp/Duel.h"
#include "game/pvp/PVP_System.h"
#include "game/pvp/PVP_SystemSupport.h"
#include "game/pvp/hud/PVP_SystemUI.h"
#include "game/pvp/hud/PVP_UserInfo.h"

namespace zq::BoardHooks {
namespace {

PVP_UserInfo& OwnSide() {
    // Precondition: user1 is bound before the board reports a block or a turn.
    return *PVP_System::Instance()->user1;
}

}  // namespace

void GameSceneCreated(SceneObject& gameManager) {
    // The first object is kept for as long as it exists; later calls change nothing.
    if (!Duel::Support().GameManager) Duel::Support().GameManager = gameManager;
}

bool IsDuelOver() {
    return PVP_System::Instance()->IsGameOvered();
}

bool IsAgainstAi() {
    return Duel::Support().AI_Matching;
}

const TableData_Map* AgreedMap() {
    const std::optional<TableData_Map>& map = Duel::Support().CurreDataMap;
    // The pointer leads into the optional itself, which ReceiveMatch resets, so it must not be
    // kept from one match to the next.
    return map ? &*map : nullptr;
}

void BoardBuilt(const Minimap& minimap, const TableData_Map& map) {
    Duel::Support().InitMinimap(minimap, map);
}

void StartFailed() {
    Duel::Support().Endpoint().PVP_Result(PVP_RESULT::cancel);
    Duel::Support().SystemUI->ClientDisconnectPopup(false);
}

void BlockBroken(int x, int y) {
    --OwnSide().currentBlockCount;
    // The cell is only queued here; PVP_EventManager::SendDestroyedBlock sends all waiting cells
    // in one message.
    Duel::Support().waitingDestroyedBlockMessage.emplace_back(x, y);
}

void TurnEnded() {
    PVP_SystemSupport& support = Duel::Support();
    support.Endpoint().SendTurnEnd();
    OwnSide().turnEnd = true;
    // The end of the turn is announced in every case, but the minimap opens only against a human,
    // when this match shows one and the duel still runs.
    if (support.AI_Matching || !support.showMinimap || PVP_System::Instance()->IsGameOvered()) return;
    support.SystemUI->minimapButton->SetActive(true);
    support.SystemUI->OpenMinimap();
}

bool HasTurnEnded() {
    return OwnSide().turnEnd;
}

}  // namespace zq::BoardHooks
