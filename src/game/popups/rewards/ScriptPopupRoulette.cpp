/*
 * Runs a prize wheel whose result is settled before it turns. A press pays with the gauge or
 * starts a video, and Spin then picks the sector, adds the stars and works out the angle to stop
 * at. The end of the tween and the back key both lead to RouletteEnd, which fixes the wheel at
 * that angle and starts the routine that shows the prize. _isRouletteEnd is false while the wheel
 * turns, and that holds back the start buttons and any new spin.
 */
#include "game/popups/rewards/ScriptPopupRoulette.h"

#include <utility>

#include "base/Log.h"
#include "engine/audio/SoundSource.h"
#include "engine/scene/Dice.h"
#include "engine/scene/Schema.h"
#include "engine/ui/controls/ClickSound.h"
#include "engine/ui/tweens/Tween.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "game/ads/AdsManager.h"
#include "game/ads/BaseRewardAd.h"
#include "game/frame/G.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/frame/popups/RowList.h"
#include "game/gameplay/GlobalDefines.h"
#include "game/player/PlayerManager.h"

namespace zq {
namespace {

constexpr int defaultSpinCount = 20;
constexpr int kSectorDegrees = 60;
constexpr float kRestingAngle = 30;
constexpr float kSlowsBeforeEndSeconds = 3;
constexpr float kSlowSpinSeconds = 5;
constexpr int kBoxDepthStep = 10;
constexpr const char* kVideoPrizeSeen = "광고룰렛완료";

int Gauge() {
    return PlayerManager::Instance()->giftGauge();
}

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupRoulette);

void ScriptPopupRoulette::Describe(Schema<ScriptPopupRoulette>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(dsiplayPopupDelay));
    schema.Field(ZQ_MEMBER(startButtonByGague));
    schema.Field(ZQ_MEMBER(startButtonByAd));
    schema.Field(ZQ_MEMBER(resultSprite));
    schema.Field(ZQ_MEMBER(possibleCountLabel));
    schema.Field(ZQ_MEMBER(closeButton));
    schema.Field(ZQ_MEMBER(rouletteSpiner));
    schema.Field(ZQ_MEMBER(itemPositions));
    schema.Field(ZQ_MEMBER(_spinSoundSource));
    schema.Field(ZQ_MEMBER(_rewardSoundSource));
    schema.Handler(ZQ_MEMBER(ClickStartButton));
    schema.Handler(ZQ_MEMBER(Close));
    schema.Handler(ZQ_MEMBER(CallBack));
}

// Takes the chances off the ticket one by one until it falls inside one. With chances that begin
// 50, 30, a ticket of 65 passes the first, becomes 15 and lands in sector 1. Spin uses the result
// as an index into itemPositions, so the list must not have more than six entries.
int ScriptPopupRoulette::GetRandomRewardIndex() {
    int ticket = Dice::Range(0, 100);
    for (int sector = 0; const int chance : GlobalDefines::Percentage) {
        if (ticket < chance) return sector;
        ticket -= chance;
        ++sector;
    }
    // Reached when the chances add up to too little for the ticket.
    return 0;
}

void ScriptPopupRoulette::OnCreate() {
    m_spinSeconds = rouletteSpiner->duration;
    rouletteSpiner->onFinished.Add(this, [this] { RouletteEnd(); });
    ShowSpinsLeft();
}

void ScriptPopupRoulette::Init(Ref<SceneObject> parent, std::function<void()> closeAction,
                               std::function<void()> clickAction) {
    Object().SetParent(parent);
    Object().SetLocalPosition(Vec3(0));
    Object().SetLocalScale(Vec3(1));
    _closeAction = std::move(closeAction);
    _clickAction = std::move(clickAction);
}

void ScriptPopupRoulette::OnFrame() {
    const bool hasSpin = Gauge() >= kGaugePerSpin;
    // A gauge of 250 offers the gift button and one of 99 the video; while the wheel turns, both
    // are hidden.
    startButtonByGague->SetActive(_isRouletteEnd && hasSpin);
    startButtonByAd->SetActive(_isRouletteEnd && !hasSpin);
    Popup::OnFrame();
}

void ScriptPopupRoulette::OnBackKey() {
    // During a spin the key skips to the result instead of closing.
    _isRouletteEnd ? Close() : RouletteEnd();
}

void ScriptPopupRoulette::ClickStartButton() {
    if (!CanSpin() || m_video.IsRunning()) return;
    if (Gauge() >= kGaugePerSpin) {
        PlayerManager::Instance()->SetGiftGauge(Gauge() - kGaugePerSpin);
        Spin(ExcuteType::GIFT);
    } else {
        const auto ended = [wheel = Ref<ScriptPopupRoulette>(this)](const RewardAdResult& result) {
            // The wheel may be gone when the video ends, so the Ref is tested first.
            if (wheel) wheel->VideoEnded(result);
        };
        m_video = Start(G::Ads().RewardAd()->ProcessShow(ended, "룰렛 돌리기 - 광고"));
    }
    if (_clickAction) _clickAction();
}

void ScriptPopupRoulette::VideoEnded(const RewardAdResult& result) {
    if (!result.IsSuccess) return Raise(STM::I().PopupOk(this, Object().Parent(), "광고 보상", "실패"));
    if (CanSpin()) Spin(ExcuteType::AD);
}

void ScriptPopupRoulette::Spin(ExcuteType paidBy) {
    _excuteType = paidBy;
    _isRouletteEnd = false;
    closeButton->SetActive(false);
    resultSprite->SetActive(false);
    _spinSoundSource->SetPitch(1);
    if (STD::I().OPTION_FX()) _spinSoundSource->Play();

    const int sector = GetRandomRewardIndex();
    // The label on the sector decides the amount paid, so its text has to be a number.
    _rewardValue = ParseInt(PartOf<Label>(itemPositions.at(sector), "rewardValue")->Text());
    PlayerManager::Instance()->AddStar(_rewardValue);
    ShowSpinsLeft();

    const float offset = Dice::Range(10.0F, 13.0F);
    _adjustAngleValue = -offset * static_cast<float>(Dice::Range(1, 3));
    // Twenty full turns backwards, then the sector. Sector 2 with an adjustment of -11 gives 120 -
    // 7200 + 30 - 11 = -7061, the same direction as 139 degrees.
    _destination =
        static_cast<float>(sector * kSectorDegrees - defaultSpinCount * 360) + kRestingAngle + _adjustAngleValue;
    rouletteSpiner->from = kRestingAngle;
    rouletteSpiner->to = _destination;
    rouletteSpiner->duration = m_spinSeconds;
    rouletteSpiner->Restart();
    m_slowing = Start(SlowDown());
}

Routine ScriptPopupRoulette::SlowDown() {
    // If the template's spin lasts 8 seconds, the slowing begins after 5.
    co_await WaitForUnscaledSeconds(rouletteSpiner->duration - kSlowsBeforeEndSeconds);
    rouletteSpiner->from = rouletteSpiner->Object().LocalRotation();
    rouletteSpiner->duration = kSlowSpinSeconds;
    while (!_isRouletteEnd) {
        _spinSoundSource->SetPitch(1 - rouletteSpiner->Progress());
        co_await NextFrame();
    }
}

void ScriptPopupRoulette::RouletteEnd() {
    // A spin ended by the back key could end again through the tween; the exchange lets its prize
    // be shown just once.
    if (std::exchange(_isRouletteEnd, true)) return;
    m_slowing.Stop();
    _spinSoundSource->Stop();
    rouletteSpiner->SetEnabled(false);
    // After an early end the wheel is still on its way, so it is put where it would have stopped.
    rouletteSpiner->Object().SetLocalRotation(_destination);
    resultSprite->SetLocalRotation(_adjustAngleValue);
    resultSprite->SetActive(true);
    closeButton->SetActive(true);
    // Both values are passed by copy, since a new spin may overwrite the members during the delay.
    Start(ShowPrize(_rewardValue, _excuteType));
}

Routine ScriptPopupRoulette::ShowPrize(int stars, ExcuteType paidBy) {
    co_await WaitForUnscaledSeconds(dsiplayPopupDelay);
    const bool byVideo = paidBy == ExcuteType::AD;
    Raise(STM::I().PopupOk(this, Object().Parent(), byVideo ? "광고 보상" : "보상", std::to_string(stars), "CallBack",
                           byVideo ? kVideoPrizeSeen : "기본룰렛완료", "Reward", true));
    _rewardSoundSource->Play();
}

void ScriptPopupRoulette::CallBack(const std::string& type) {
    Log::Info("CallBack : {}", type);
    // After a video prize the wheel closes; after a gauge prize it stays for another spin.
    if (type == kVideoPrizeSeen) Close();
}

void ScriptPopupRoulette::Close() {
    if (IsReady()) return Popup::Close();
    // The action is taken out before it runs, so further calls find nothing to run.
    if (const auto action = std::exchange(_closeAction, nullptr)) action();
}

void ScriptPopupRoulette::ShowSpinsLeft() {
    possibleCountLabel->SetText("x " + std::to_string(Gauge() / kGaugePerSpin));
}

void ScriptPopupRoulette::Raise(Ref<SceneObject> box) const {
    box->Get<Panel>()->SetDepth(Get<Panel>()->Depth() + kBoxDepthStep);
}

}  // namespace zq
