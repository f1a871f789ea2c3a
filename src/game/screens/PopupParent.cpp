/*
 * Opens the popups of the game screen and acts on their answers. Most dialogs are given the
 * handler name CallBack and an answer string for each button, and CallBack picks the next step by
 * comparing that string. A visit to the shop spans several calls: PoorPopup or ShopLitePopup
 * records in State the turn to go back to, and ReturnFromShop restores it. Result screens pass
 * through a coroutine that shows an ad first if one is due.
 */
#include "game/screens/PopupParent.h"

#include "base/Log.h"
#include "device/Application.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "game/ads/PersonalADManager.h"
#include "game/ads/popups/POPUP_TYPE.h"
#include "game/frame/STM.h"
#include "game/frame/popups/AnswerKey.h"
#include "game/frame/popups/Placement.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/net/Net_ST.h"
#include "game/player/DataManager.h"
#include "game/popups/shop/ScriptPopupShopLite.h"
#include "game/screens/RunningGame.h"
#include "game/screens/panels/ContinueUI.h"
#include "game/screens/panels/StageClearUI.h"
#include "game/screens/pause/PauseUI.h"

namespace zq {
namespace {

// Must stay the name of the handler registered in Describe, since the dialogs receive it as text.
constexpr const char* kAnswer = "CallBack";
// This key and the next are both sent by dialogs and compared in CallBack; sharing the constants
// keeps the two sides equal.
constexpr const char* kResume = "ok_일시정지취소";
constexpr const char* kStayOutOfShop = "ok_상점가기취소";
constexpr const char* kQuitQuestion = "게임을 종료 하시겠습니까?";
constexpr int kPoorPopupDepth = 25;

Ref<SceneObject> OnUiLayer(Ref<SceneObject> popup) {
    popup->SetLayer("UI");
    return popup;
}

}  // namespace

ZQ_BEHAVIOUR(PopupParent);

void PopupParent::Describe(Schema<PopupParent>& schema) {
    schema.Field(ZQ_MEMBER(pausePopup));
    schema.Field(ZQ_MEMBER(rankingPop));
    schema.Field(ZQ_MEMBER(m_PopupShop));
    schema.Field(ZQ_MEMBER(m_StageClearPopup));
    schema.Field(ZQ_MEMBER(m_StarLabel));
    schema.Field(ZQ_MEMBER(m_classicResultPopup));
    schema.Field(ZQ_MEMBER(conPopup));
    schema.Field(ZQ_MEMBER(AirshipPrefab));
    schema.Field(ZQ_MEMBER(StarUI));
    schema.Field(ZQ_MEMBER(StarAddValueLabel));
    schema.Handler(ZQ_MEMBER(CallBack));
    schema.Handler(ZQ_MEMBER(RankingPopup));
    schema.Handler(ZQ_MEMBER(ExitPopup));
    schema.Handler(ZQ_MEMBER(PausePopupOk));
    schema.Handler(ZQ_MEMBER(SurrenderPopup));
}

void PopupParent::OnCreate() {
    Net_ST::I().Connect(true, this);
    Net_ST::I().Regist_AlertForm(this);
}

void PopupParent::Event(MSG_TYPE type, MSG_paser& reply) {
    // The nickname change reads these two by itself.
    if (type == MSG_TYPE::VALUE_SET || type == MSG_TYPE::SERVER_MSG_ALREADY_USE_VAL) return;
    STM::I().Default_Event(this, Object(), type, reply);
}

void PopupParent::OpenStageResult(bool isSuccess, bool leagueOpen, std::function<void()> end) {
    // The lambda owns its copy of end, because it may run long after this call has returned, when
    // the ad is over.
    const auto show = [this, isSuccess, leagueOpen, end = std::move(end)] {
        m_StageClearPopup->Object().SetActive(true);
        m_StageClearPopup->Init(isSuccess, leagueOpen);
        if (end) end();
        Log::Info("스테이지 결과 광고");
    };
    OpenResult(show, "스테이지 결과창 광고");
}

void PopupParent::OpenClassicResult() {
    const auto show = [this] {
        m_classicResultPopup->SetActive(true);
        Log::Info("무한모드 결과 광고");
    };
    OpenResult(show, "무한모드 결과창 광고");
}

void PopupParent::OpenResult(std::function<void()> show, std::string placeName) {
    Start(ShowAdBefore(std::move(show), std::move(placeName)));
}

Routine PopupParent::ShowAdBefore(std::function<void()> action, std::string placeName) {
    const Ref<PersonalADManager> ads = PersonalADManager::Instance();
    // The action follows with or without an ad; the ad only delays it.
    if (ads->CheckAdShow()) co_await ads->ShowAd(true, placeName);
    action();
}

Ref<SceneObject> PopupParent::Make_Popup(Ref<SceneObject> popupTemplate) {
    return PlaceAtOrigin(popupTemplate, Object());
}

void PopupParent::PausePopup() {
    // The three answers lead CallBack to AbandonGame, Resume and Restart.
    OnUiLayer(STM::I().PopupPause(this, Object(), "일시 정지", kQuitQuestion, kAnswer, "ok_홈으로", kAnswer, kResume,
                                  POPUP_TYPE::EXIT, kAnswer, "재시작"));
}

void PopupParent::PausePopupOk() {
    // Has a single answer, the one that resumes the game.
    OnUiLayer(STM::I().PopupPauseOk(this, Object(), "일시 정지", kAnswer, kResume));
}

Ref<SceneObject> PopupParent::ExitPopup() {
    return OnUiLayer(STM::I().PopupExit(this, Object(), "게임 종료", kQuitQuestion, kAnswer, "ok_게임종료", kAnswer,
                                        "ok_게임종료취소", POPUP_TYPE::EXIT));
}

Ref<SceneObject> PopupParent::SurrenderPopup() {
    // Outside a duel the result is an empty reference, which a caller must allow for.
    if (RunningGame::Mode() != GameMode::PVP) return {};
    return OnUiLayer(PlaceAbove(LoadTemplate("Prefab/PopupSurrender"), Object()));
}

Ref<SceneObject> PopupParent::RoulettePopup() {
    return LoadTemplate("Prefab/PopupRoulette")->Instantiate();
}

bool PopupParent::PoorPopup() {
    // Tells the later steps that the balls were halted here: ShopLitePopup then keeps the saved
    // turn state, and ReturnFromShop sets the balls moving again.
    ballStoped = true;
    BallManager::Instance()->StopAllBall();
    State = RunningGame::State();

    const bool isOnline = Net_ST::I().IsConnect();
    // Online the player may go to the shop or decline. Offline there is only an OK, which sends
    // the same answer as declining, so the balls and the turn are restored in that case too.
    const Ref<SceneObject> dialog =
        isOnline ? STM::I().PopupGotoShop(this, Object(), "코인 부족", "상점으로 이동하시겠습니까?", kAnswer,
                                          "ok_상점으로", kAnswer, kStayOutOfShop)
                 : STM::I().PopupOk(this, Object(), "코인 부족", "코인이 부족합니다.", kAnswer, kStayOutOfShop);
    OnUiLayer(dialog)->Get<Panel>()->SetDepth(kPoorPopupDepth);
    // True means that the shop was offered, not that the player accepted.
    return isOnline;
}

void PopupParent::ShopLitePopup(int /*kind*/) {
    // Without a halt by PoorPopup no turn state has been saved for this visit, so the way back
    // leads to WAIT. After a halt, the state saved there must survive.
    if (!ballStoped) State = TurnState::WAIT;
    const Ref<ScriptPopupShopLite> shop = Make_Popup(m_PopupShop)->Get<ScriptPopupShopLite>();
    shop->Link_Label(m_StarLabel);
    shop->OpenPakageTab();
}

void PopupParent::ShopFromHud(int kind) {
    // From the HUD the shop opens only between turns, so it cannot interrupt moving balls.
    if (RunningGame::State() != TurnState::WAIT) return;
    if (!Net_ST::I().IsConnect()) {
        TellOffline();
        return;
    }
    ShopLitePopup(kind);
    // The turn is held in POPUP while the shop is open. ShopLitePopup has already put WAIT into
    // State, which is what ReturnFromShop will restore.
    RunningGame::SetState(TurnState::POPUP);
}

void PopupParent::TellOffline() {
    OnUiLayer(STM::I().PopupOffline(this, Object()));
}

void PopupParent::LeaveForMainScene() {
    OnUiLayer(STM::I().PopupEyecatch(Object(), true, "MainScene"));
}

void PopupParent::DismissAirship() {
    if (airship) airship->Destroy();
}

void PopupParent::CallBack(const std::string& answer) {
    // The key is compared as a whole and may carry a payload, here the new nickname. An answer
    // that matches no branch has no effect.
    const AnswerKey key = AnswerKey::Receive(answer);
    if (key == "ok_닉네임변경") {
        Start(Call_NickChange(key.Payload()));
    } else if (key == kResume) {
        Resume();
    } else if (key == "재시작") {
        Restart();
    } else if (key == "ok_홈으로") {
        AbandonGame();
    } else if (key == "ok_상점으로") {
        ShopLitePopup(0);
    } else if (key == kStayOutOfShop || key == "ok_상점종료") {
        // Declining the shop and leaving it end the same detour, so both restore the game.
        ReturnFromShop();
    } else if (key == "ok_게임종료") {
        Net_ST::I().Exit();
        device::Application::Quit();
    } else if (key == "ok_게임종료취소") {
        // The continue panel need not be live when the player decides to stay, hence the check.
        if (conPopup->IsLive()) conPopup->gameExitPause = false;
    }
}

void PopupParent::Resume() {
    // Raised before the popup is deactivated, so that anything run by the deactivation already
    // sees it.
    pausePopup->continueClick = true;
    pausePopup->Object().SetActive(false);
    if (conPopup->IsLive()) conPopup->gameExitPause = false;
}

void PopupParent::Restart() {
    // In a duel a restart would be a second shot.
    if (RunningGame::Mode() == GameMode::PVP) return Resume();
    pausePopup->Object().SetActive(false);
    BallManager::Instance()->Retry();
}

void PopupParent::AbandonGame() {
    // Marked first, before the balls and block sequences are stopped. The save comes after both
    // have stopped and before the change of scene begins.
    pausePopup->sceneMoved = true;
    BallManager::Instance()->ReturnAllBall(false);
    BlockManager::Instance()->StopSequences();
    DataManager::Instance()->Save_playerData(RunningGame::Mode());
    LeaveForMainScene();
}

void PopupParent::ReturnFromShop() {
    // Only balls halted by PoorPopup are set going again; a visit from the HUD halted none.
    // Clearing the flag afterwards keeps the next HUD visit from reusing an old turn state. For
    // such a visit the turn goes from POPUP back to WAIT.
    if (ballStoped) BallManager::Instance()->PlayAllBall();
    ballStoped = false;
    RunningGame::SetState(State);
    if (conPopup->IsLive()) conPopup->poorPause = false;
}

}  // namespace zq
