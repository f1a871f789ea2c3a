#include "game/pvp/BoardHooks.h"

// There is no match controller to forward to yet, so a duel never has a map.

namespace zq::BoardHooks {

void GameSceneCreated(SceneObject& /*gameManager*/) {}

bool IsAgainstAi() {
    return false;
}

const TableData_Map* AgreedMap() {
    return nullptr;
}

void BoardBuilt(const Minimap& /*minimap*/, const TableData_Map& /*map*/) {}
void StartFailed() {}
void BlockBroken(int /*x*/, int /*y*/) {}
void TurnEnded() {}

bool HasTurnEnded() {
    return false;
}

}  // namespace zq::BoardHooks
