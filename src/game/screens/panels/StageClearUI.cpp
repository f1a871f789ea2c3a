/*
 * Plays the end of a stage as a sequence. Init shows the outcome and starts the stars, AfterStars
 * waits for them and starts the gauge, and the end of the gauge calls StageClearReward, which
 * unlocks the buttons of a won stage and opens the roulette if a spin was earned. NextPopupMethod
 * carries the league notice through to the popups that come before it.
 */
#include "game/screens/panels/StageClearUI.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/scene/Schema.h"
#include "engine/ui/controls/ClickSound.h"
#include "engine/ui/tweens/ClipPlayer.h"
#include "engine/ui/tweens/Tween.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/frame/popups/Placement.h"
#include "game/frame/popups/ScriptPopupOk.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/gameplay/tables/MapDataManager.h"
#include "game/player/PlayerManager.h"
#include "game/popups/rewards/ScriptPopupReward.h"
#include "game/popups/rewards/ScriptPopupRoulette.h"
#include "game/pvp/PVP_SystemSupport.h"
#include "game/screens/PopupParent.h"
#include "game/screens/RunningGame.h"

namespace zq {
namespace {

constexpr int kGaugePerSpin = ScriptPopupRoulette::kGaugePerSpin;
constexpr int kCountSteps = 10;
constexpr double kCountStepSeconds = 0.1;
constexpr int kReward = 30;
constexpr const char* kSeeLeagues = "pvp팝업";

int Gauge() {
    return PlayerManager::Instance()->giftGauge();
}

int LastGauge() {
    return PlayerManager::Instance()->LastGiftGauge();
}

float FillFor(int gauge) {
    // If a spin took 10, a gauge of 7 would fill 0.7 of the bar and 13 would fill all of it.
    return std::min(static_cast<float>(gauge) / kGaugePerSpin, 1.0F);
}

bool HasSpin() {
    return Gauge() >= kGaugePerSpin;
}

bool HasEarnedNewSpin() {
    // Compares whole spins. At 10 a spin, going from 8 to 11 earns one (0 to 1), while 11 to 14
    // does not (1 to 1).
    return HasSpin() && LastGauge() / kGaugePerSpin < Gauge() / kGaugePerSpin;
}

}  // namespace

ZQ_BEHAVIOUR(StageClearUI);

void StageClearUI::Describe(Schema<StageClearUI>& schema) {
    schema.Inherit<ResultPanel>();
    schema.Field(ZQ_MEMBER(resultLabel));
    schema.Field(ZQ_MEMBER(stageTitle));
    schema.Field(ZQ_MEMBER(scoreStars));
    schema.Field(ZQ_MEMBER(StarAnimation));
    schema.Field(ZQ_MEMBER(ClearObjectList));
    schema.Field(ZQ_MEMBER(FaildObjectList));
    schema.Field(ZQ_MEMBER(GaugeFill));
    schema.Field(ZQ_MEMBER(GaugeSprite));
    schema.Field(ZQ_MEMBER(GiftValueLabel));
    schema.Field(ZQ_MEMBER(GiftBoxSprite));
    schema.Field(ZQ_MEMBER(giftEffect));
    schema.Field(ZQ_MEMBER(SuccessSoundClip));
    schema.Field(ZQ_MEMBER(FailSoundClip));
    schema.Field(ZQ_MEMBER(ResultSoundPlayer));
    schema.Field(ZQ_MEMBER(StarSoundPlayer));
    schema.Field(ZQ_MEMBER(GaugeSoundPlayer));
    schema.Field(ZQ_MEMBER(RewardPopup));
    schema.Field(ZQ_MEMBER(PVP_UnlockPopup));
    schema.Handler(ZQ_MEMBER(NextGame));
    schema.Handler(ZQ_MEMBER(ResetGame));
    schema.Handler(ZQ_MEMBER(ClickReward));
    schema.Handler(ZQ_MEMBER(OpenRewardPopup));
    schema.Handler(ZQ_MEMBER(CallBack));
}

void StageClearUI::OnCreate() {
    // Added once at creation; adding it at each showing would run the reward several times.
    GaugeFill->onFinished.Add(this, [this] { StageClearReward(); });
}

void StageClearUI::OnEnable() {
    ResultPanel::OnEnable();
    // Locks NextGame and ResetGame until the gauge has finished. Init unlocks them for a lost
    // stage, so it has to run after the object is enabled.
    popupLoaded = false;
    BlockManager::Instance()->StopClearCheckCoroutine();
    BallManager::Instance()->SetMultiplyUsed(GameMode::STAGE, false);
    RunningGame::SetState(TurnState::POPUP);
    for (const auto& player : {ResultSoundPlayer, StarSoundPlayer, GaugeSoundPlayer}) {
        // Read at each showing, so a changed sound option takes effect on the next result.
        player->SetEnabled(STD::I().OPTION_FX());
    }
}

void StageClearUI::OnFrame() {
    if (!STM::I().Is_PRESS_BACK(this) || backKeyClicked) return;
    Log::Info("Press Back. Go to MainScene");
    GoToHome();
}

void StageClearUI::Init(bool success, bool isLeagueOpen) {
    backKeyClicked = false;
    // A notice left over from an earlier showing would otherwise open after this one's roulette.
    NextPopupMethod = nullptr;
    stageTitle->SetText(fmt::format("{} {}", STM::I().Trans("스테이지"), RunningGame::MapIndex() + 1));
    ++PlayerManager::Instance()->starRatingCount_stage;
    PrepareGauge(success);
    ShowOutcome(success);
    // A lost stage can be replayed at once; a won one waits for StageClearReward.
    if (!success) popupLoaded = true;
    StarAnimation->Play();
    Start(AfterStars(isLeagueOpen));
}

void StageClearUI::ShowOutcome(bool success) {
    ResultSoundPlayer->clip = success ? SuccessSoundClip : FailSoundClip;
    ResultSoundPlayer->Play();
    resultLabel->SetText(success ? "성공" : "실패");
    for (const auto& slot : scoreStars) slot->Child(0)->SetActive(success);
    for (const auto& part : ClearObjectList) part->SetActive(success);
    for (const auto& part : FaildObjectList) part->SetActive(!success);
}

Routine StageClearUI::AfterStars(bool isLeagueOpen) {
    co_await WaitForUnscaledSeconds(StarAnimation->Length());
    // A new spin means that the roulette opens when the gauge ends, so the league notice is kept
    // as its follow-up. Without a spin the notice opens right away.
    if (isLeagueOpen && HasEarnedNewSpin()) {
        NextPopupMethod = Handler(this, [this] { OpenUnlockPopup(); });
    } else if (isLeagueOpen) {
        OpenUnlockPopup();
    }
    // Continues from the fill on screen, which PrepareGauge has set.
    BlockGauageEffect(GaugeSprite->Fill());
}

void StageClearUI::OpenUnlockPopup() {
    const std::string news =
        STM::I().Trans("새로운 리그가 오픈 되었습니다") + "\n" + STM::I().Trans("지금 확인해 보시겠습니까?");
    const Ref<SceneObject> notice = PlaceAbove(PVP_UnlockPopup, popupParent->Object());
    notice->Get<ScriptPopupOk>()->init_yes_no(this, "CallBack", kSeeLeagues, {}, {}, "알림", news);
}

void StageClearUI::CallBack(const std::string& answer) {
    // kSeeLeagues is handed to the popup and comes back as the answer. Other answers are ignored,
    // as is this one once the player is already leaving.
    if (answer != kSeeLeagues || backKeyClicked) return;
    PrepareToLeave();
    STM::I().PopupEyecatch(Object(), true)->SetLayer("UI");
    PVP_SystemSupport::Instance()->GotoMainAndOpenPvpPopup();
}

void StageClearUI::NextGame() {
    const int stages = static_cast<int>(MapDataManager::Instance()->data.size());
    const int next = RunningGame::MapIndex() + 1;
    // After the last stage the game goes on with the first.
    Play(next < stages ? next : 0);
}

void StageClearUI::ResetGame() {
    Play(RunningGame::MapIndex());
}

void StageClearUI::Play(int mapIndex) {
    // Also keeps a button from starting another game once the way out is chosen.
    if (!popupLoaded || backKeyClicked) return;
    Object().SetActive(false);
    BallManager::Instance()->SetMultiplyUsed(GameMode::STAGE, false);
    BallManager::Instance()->MakeNewGame(mapIndex);
}

void StageClearUI::OpenRewardPopup() {
    // The reward popup gets the league notice too, if one is pending.
    popupParent->Make_Popup(RewardPopup)->Get<ScriptPopupReward>()->Init(kReward, NextPopupMethod);
}

void StageClearUI::PrepareGauge(bool success) {
    // A lost stage can be left while the gauge still runs, and that run must not end in this showing.
    GaugeFill->SetEnabled(false);
    // Lit from the start only if a spin was there before this stage. At 10 a spin, 11 to 14
    // compares 1 with 4 and lights it; 8 to 11 compares 8 with 1 and leaves it dark until the
    // gauge has run.
    LightGiftBox(HasSpin() && LastGauge() % kGaugePerSpin < Gauge() % kGaugePerSpin);
    // A win starts at the old value and counts up; a loss shows the current one at once.
    const int shown = success ? LastGauge() : Gauge();
    GaugeSprite->SetFill(FillFor(shown));
    ShowGaugeValue(shown);
}

void StageClearUI::BlockGauageEffect(float from) {
    GaugeFill->from = from;
    GaugeFill->to = FillFor(Gauge());
    GaugeFill->Restart();
    // The number counts on its own beside the moving bar; UpdateGauge sets both to their final
    // values.
    Start(CountGaugeUp());
    GaugeSoundPlayer->Play();
}

Routine StageClearUI::CountGaugeUp() {
    const double start = LastGauge();
    const double gain = Gauge() - start;
    for (int step = 1; step <= kCountSteps; ++step) {
        // From 8 to 11, step 5 gives 8 + 1.5, shown as 9, and step 10 gives exactly 11. The ten
        // steps take about a second.
        ShowGaugeValue(TruncateToInt(start + gain * step / kCountSteps));
        co_await WaitForUnscaledSeconds(kCountStepSeconds);
    }
}

void StageClearUI::StageClearReward() {
    UpdateGauge();
    // Set before the roulette opens, so the buttons work whether or not there is a spin.
    popupLoaded = true;
    if (HasEarnedNewSpin()) OpenRoulette();
}

void StageClearUI::UpdateGauge() {
    GaugeSprite->SetFill(FillFor(Gauge()));
    // Unlike PrepareGauge, this counts a spin that the stage has just earned.
    LightGiftBox(HasSpin());
    ShowGaugeValue(Gauge());
}

void StageClearUI::ShowGaugeValue(int value) {
    GiftValueLabel->SetText(fmt::format("{} / {}", value, kGaugePerSpin));
}

void StageClearUI::LightGiftBox(bool hasSpin) {
    giftEffect->SetActive(hasSpin);
    GiftBoxSprite->SetGrey(!hasSpin);
}

void StageClearUI::ClickReward() {
    // Any stored spin will do here, while the automatic opening needs a newly earned one.
    if (HasSpin()) OpenRoulette();
}

void StageClearUI::OpenRoulette() {
    // Only one roulette may be open under the host: if a tap has opened it, the call at the end of
    // the gauge does nothing.
    SceneObject& host = popupParent->Object();
    // The gift box can be tapped while the gauge still runs.
    if (backKeyClicked || host.GetBelow<ScriptPopupRoulette>()) return;
    // The last handler lets the roulette have the fill, number and gift box redrawn from the
    // current gauge.
    popupParent->RoulettePopup()->Get<ScriptPopupRoulette>()->Init(host, NextPopupMethod,
                                                                   Handler(this, [this] { UpdateGauge(); }));
}

}  // namespace zq
