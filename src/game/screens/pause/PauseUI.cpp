/*
 * Ties the pause to the object's own activation: switching it on stops the balls and opens the
 * dialog, switching it off sets them going again or, if the scene is changing, stops the shooter's
 * routines. The dialog's reply reaches CallBack as text, and its cancel answer merely deactivates
 * the object, so the resuming itself is done in OnDisable.
 */
#include "game/screens/pause/PauseUI.h"

#include "base/Log.h"
#include "device/Application.h"
#include "engine/scene/Schema.h"
#include "game/frame/popups/AnswerKey.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"
#include "game/screens/PopupParent.h"
#include "game/screens/RunningGame.h"

namespace zq {

ZQ_BEHAVIOUR(PauseUI);

void PauseUI::Describe(Schema<PauseUI>& schema) {
    schema.Field(ZQ_MEMBER(popPa));
    schema.Handler(ZQ_MEMBER(CallBack));
    schema.Handler(ZQ_MEMBER(GoHome));
}

void PauseUI::OnEnable() {
    Log::Info("{} / {}", RunningGame::MapIndex(), PlayerManager::Instance()->stageMark);
    BallManager::Instance()->StopAllBall();
    popPa->PausePopup();
}

void PauseUI::OnDisable() {
    const Ref<BallManager> shooter = BallManager::Instance();
    if (!shooter) return;
    if (sceneMoved) {
        shooter->StopAllRoutines();
        shooter->shootFreeze = false;
    } else {
        shooter->PlayAllBall();
    }
    Log::Info("{}", static_cast<int>(saveState));
    // Comes after the balls have been restarted. The flag is cleared below because this object
    // serves later pauses too, and each must ask anew for its state back.
    if (continueClick) shooter->SetGameState(saveState);
    continueClick = false;
}

void PauseUI::CallBack(const std::string& answer) {
    const AnswerKey key = AnswerKey::Receive(answer);
    if (key == "ok_홈으로") {
        BallManager::Instance()->ReturnAllBall(false);
        popPa->LeaveForMainScene();
    } else if (key == "ok_게임종료") {
        Net_ST::I().Exit();
        device::Application::Quit();
    } else if (key == "ok_일시정지취소") {
        Object().SetActive(false);
    }
}

}  // namespace zq
