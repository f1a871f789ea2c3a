/*
 * Switches its object on when the game mode and the chosen mode agree, and off otherwise.
 */
#include "game/pvp/hud/PVP_ActiveSwitch.h"

#include "engine/scene/Schema.h"
#include "game/gameplay/board/BlockManager.h"

namespace zq {

ZQ_BEHAVIOUR(PVP_ActiveSwitch);

void PVP_ActiveSwitch::Describe(Schema<PVP_ActiveSwitch>& schema) {
    schema.Choice(ZQ_MEMBER(_activeMode), {"NONE_PVP", "PVP"});
}

void PVP_ActiveSwitch::OnStart() {
    // Read only at the start, so the mode must be set before.
    const bool isDuel = BlockManager::Instance()->NowMode() == BlockManager::GameMode::PVP;
    Object().SetActive(isDuel == (_activeMode == ActiveMode::PVP));
}

}  // namespace zq
