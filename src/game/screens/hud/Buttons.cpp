/*
 * Holds the handlers of the small in-game buttons, which pass a press on to the shop, a panel, the
 * board or the balls. The turn state decides whether a press counts for two of them: opening a
 * panel needs `WAIT`, and recalling the balls is refused in `POPUP`.
 */
#include "game/screens/hud/Buttons.h"

#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/player/DataManager.h"
#include "game/screens/PopupParent.h"
#include "game/screens/RunningGame.h"

namespace zq {
namespace {

// At 60 frames a second this blocks about six frames.
constexpr float kSecondsBetweenRecalls = 0.1F;

}  // namespace

ZQ_BEHAVIOUR(InGameBallButton);
ZQ_BEHAVIOUR(PopupButton);
ZQ_BEHAVIOUR(RescueButton);
ZQ_BEHAVIOUR(RetryButton);
ZQ_BEHAVIOUR(ReturnButton);

void InGameBallButton::Describe(Schema<InGameBallButton>& schema) {
    schema.Field(ZQ_MEMBER(PopPa));
    schema.Handler(ZQ_MEMBER(OpenShop));
}

void InGameBallButton::OpenShop() {
    PopPa->ShopFromHud(1);
}

void PopupButton::Describe(Schema<PopupButton>& schema) {
    schema.Field(ZQ_MEMBER(Popup));
    schema.Handler(ZQ_MEMBER(DoYourJob));
}

void PopupButton::DoYourJob() {
    // This also keeps a second panel from opening over the first, because the first has already
    // set `POPUP`. `PopupClose` later turns that state back into `WAIT`.
    if (RunningGame::State() != TurnState::WAIT) return;
    Popup->SetActive(true);
    RunningGame::SetState(TurnState::POPUP);
}

void RescueButton::Describe(Schema<RescueButton>& schema) {
    schema.Handler(ZQ_MEMBER(DoYourJob));
}

void RescueButton::DoYourJob() {
    BlockManager::Instance()->RescueOneTime();
    DataManager::Instance()->Save_playerData(RunningGame::Mode());
    // Hiding the button's own object is what limits it to one use.
    Object().SetActive(false);
}

void RetryButton::Describe(Schema<RetryButton>& schema) {
    schema.Handler(ZQ_MEMBER(DoYourJob));
}

void RetryButton::DoYourJob() {
    BallManager::Instance()->Retry();
}

void ReturnButton::Describe(Schema<ReturnButton>& schema) {
    schema.Handler(ZQ_MEMBER(DoYourJob));
}

void ReturnButton::DoYourJob() {
    if (RunningGame::State() == TurnState::POPUP || buttonTerm > 0) return;
    BallManager::Instance()->ReturnAllBall(true);
    buttonTerm = kSecondsBetweenRecalls;
}

void ReturnButton::OnFrame() {
    // It runs on below zero while idle, which is fine because only a value above zero blocks a
    // press.
    buttonTerm -= Time::Delta();
}

}  // namespace zq
