/*
 * Runs the countdown of an offer to continue. Enabling the object resets the timer and either
 * shows the buttons or, with no chance left, goes straight to the result. OnFrame counts down
 * unless one of the three pause flags is set. The offer ends in Grant, which resumes the game, or
 * in OpenResult, and both deactivate the object.
 */
#include "game/screens/panels/ContinueUI.h"

#include "engine/scene/Input.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/widgets/Label.h"
#include "game/ads/PersonalADManager.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/net/Net_ST.h"
#include "game/net/reports/TrackingDataReport.h"
#include "game/player/DataManager.h"
#include "game/player/PlayerManager.h"
#include "game/screens/PopupParent.h"
#include "game/screens/RunningGame.h"

namespace zq {
namespace {

// Shown rounded down, so the count opens with 10. It closes at 0.5, which leaves the 0 visible for
// about half a second.
constexpr float kOfferSeconds = 10.9F;
constexpr float kClosingSeconds = 0.5F;
constexpr double kStarsPerTurn = 0.5;
constexpr const char* kVideoFailed = "광고이어하기실패";
constexpr const char* kOffline = "광고이어하기오프라인";

int Price() {
    // Half a star for each turn: turn 40 costs 20.
    return RoundToInt(BlockManager::Instance()->Turn * kStarsPerTurn);
}

bool CanAfford() {
    return Net_ST::I().INVEN_GEM >= Price();
}

bool HasChanceLeft() {
    const PlayerManager& player = *PlayerManager::Instance();
    switch (RunningGame::Mode()) {
        case GameMode::CLASSIC: return player.ContinueChance_Classic > 0;
        case GameMode::STAGE: return player.ContinueChance_Stage > 0;
        // Modes other than these two have no limit on continuing.
        default: return true;
    }
}

}  // namespace

ZQ_BEHAVIOUR(ContinueUI);

void ContinueUI::Describe(Schema<ContinueUI>& schema) {
    schema.Field(ZQ_MEMBER(retryLabel));
    schema.Field(ZQ_MEMBER(starButton));
    schema.Field(ZQ_MEMBER(watchButton));
    schema.Field(ZQ_MEMBER(starPrice));
    schema.Field(ZQ_MEMBER(PopPa));
    schema.Handler(ZQ_MEMBER(StarReattack));
    schema.Handler(ZQ_MEMBER(ReAttack));
    schema.Handler(ZQ_MEMBER(CountFast));
    schema.Handler(ZQ_MEMBER(CallBack));
}

void ContinueUI::OnCreate() {
    // Remembered before ShowButtons can move the button, so that the place beside the star button
    // can be restored.
    m_watchButtonHome = watchButton->LocalPosition();
}

void ContinueUI::OnEnable() {
    retryTime = kOfferSeconds;
    pause = false;
    PopPa->DismissAirship();
    if (!HasChanceLeft()) return OpenResult();
    ShowButtons();
    // Only noted here; the next OnFrame does the write. A showing without a chance left returns
    // before this.
    if (STD::I().PLAYING_STAGE() != "1") resetStage = true;
}

void ContinueUI::ShowButtons() {
    // Offline, a player who is short of stars gets no star button. Online it stays, and pressing
    // it leads to PoorPopup.
    const bool offersStars = RunningGame::Mode() == GameMode::CLASSIC && (Net_ST::I().IsConnect() || CanAfford());
    starButton->SetActive(offersStars);
    starPrice->SetText(std::to_string(Price()));
    watchButton->SetActive(true);
    // Without the star button beside it, the watch button moves to x = 0 at the same height.
    watchButton->SetLocalPosition(offersStars ? m_watchButtonHome : Vec3(0, m_watchButtonHome.y, 0));
}

void ContinueUI::OnFrame() {
    if (resetStage) STD::I().SetPLAYING_STAGE("1");
    resetStage = false;
    RunningGame::SetState(TurnState::POPUP);
    if (!pause && !gameExitPause && !poorPause) CountDown();
    // The Back key does not close the offer, it takes a second off.
    if (Input::KeyReleased(Key::Back)) CountFast();
}

void ContinueUI::CountDown() {
    retryTime -= Time::Delta();
    SceneObject& figure = retryLabel->Object();
    // The number grows by half its size each second and snaps back to 1 when the next one appears.
    figure.SetLocalScale(figure.LocalScale() + Vec3(1, 1, 0) * (Time::Delta() / 2));
    // Compares instead of counting down by one, since CountFast can skip past a number.
    if (FloorToInt(retryTime) != nowCount) {
        nowCount = FloorToInt(retryTime);
        retryLabel->SetText(std::to_string(nowCount));
        figure.SetLocalScale(Vec3(1));
    }
    if (retryTime <= kClosingSeconds) OpenResult();
}

void ContinueUI::OpenResult() {
    // Stops the countdown, so that it cannot open the result again.
    pause = true;
    if (RunningGame::Mode() == GameMode::CLASSIC) {
        BallManager::Instance()->SetMultiplyUsed(GameMode::CLASSIC, false);
        DataManager::Instance()->EndClassicGame();
        PopPa->OpenClassicResult();
    } else {
        PopPa->OpenStageResult(false, false);
    }
    Object().SetActive(false);
}

void ContinueUI::StarReattack() {
    if (!CanAfford()) {
        // This flag is not cleared here, so the countdown stays held until the host resets it.
        poorPause = true;
        PopPa->PoorPopup();
        return;
    }
    PlayerManager::Instance()->AddStar(-Price());
    Grant();
}

void ContinueUI::ReAttack() {
    // Set before the connection is checked, so that both the offline notice and the video hold the
    // countdown. CallBack releases it after a notice; after a granted video the next OnEnable
    // does.
    pause = true;
    if (!Net_ST::I().IsConnect()) {
        STM::I().PopupOffline(this, Object().Parent(), "CallBack", kOffline);
        return;
    }
    TrackingDataReport::Report().LogAdd(std::string(PlayerManager::ModeWord()) + "_게임_이어하기_광고", 1);
    PersonalADManager::Instance()->RewardVideoAd(PopPa->Object(), Handler(this, [this] { Grant(); }),
                                                 Handler(this, [this] { VideoFalse(); }), "이어하기");
}

void ContinueUI::Grant() {
    BallManager::Instance()->ReAttak();
    Object().SetActive(false);
}

void ContinueUI::VideoFalse() {
    STM::I().PopupOk(this, Object().Parent(), "알림", "실패", "CallBack", kVideoFailed);
}

void ContinueUI::CallBack(const std::string& answer) {
    // Either notice holds the countdown until it is answered.
    if (answer == kVideoFailed || answer == kOffline) pause = false;
}

}  // namespace zq
