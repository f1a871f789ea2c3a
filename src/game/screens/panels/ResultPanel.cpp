/*
 * Holds the steps that the result panels share. OnEnable and OnDisable pair the banner with the
 * panel's visibility, and backKeyClicked makes leaving a one-time act: PrepareToLeave sets it, and
 * only the next showing clears it.
 */
#include "game/screens/panels/ResultPanel.h"

#include "device/services/Links.h"
#include "engine/scene/Schema.h"
#include "game/ads/LargeBanner.h"
#include "game/frame/G.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/screens/PopupParent.h"
#include "game/screens/RunningGame.h"

namespace zq {

ZQ_BEHAVIOUR(ResultPanel);

void ResultPanel::Describe(Schema<ResultPanel>& schema) {
    schema.Field(ZQ_MEMBER(popupParent));
    schema.Handler(ZQ_MEMBER(GoToHome));
    schema.Handler(ZQ_MEMBER(ShareScore));
}

void ResultPanel::OnEnable() {
    LargeBanner::ShowAtBottom();
    backKeyClicked = false;
    popupParent->DismissAirship();
}

void ResultPanel::OnDisable() {
    LargeBanner::Hide();
}

void ResultPanel::RestartBoard() {
    // Modes other than these two start nothing.
    if (RunningGame::Mode() == GameMode::CLASSIC) {
        BallManager::Instance()->MakeNewGame();
    } else if (RunningGame::Mode() == GameMode::STAGE) {
        BallManager::Instance()->MakeNewGame(RunningGame::MapIndex());
    }
}

void ResultPanel::PrepareToLeave() {
    backKeyClicked = true;
    RestartBoard();
    // Comes after RestartBoard, so that POPUP replaces any state the new game sets.
    RunningGame::SetState(TurnState::POPUP);
}

void ResultPanel::GoToHome() {
    // A second press would otherwise restart the board and leave for the main scene again.
    if (backKeyClicked) return;
    PrepareToLeave();
    popupParent->LeaveForMainScene();
}

void ResultPanel::ShareScore() {
    device::Links::Open(G::BuildSettings().PatchUrl_GOOGLE());
}

}  // namespace zq
