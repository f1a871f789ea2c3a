/*
 * Decides when ads may interrupt play, and leaves the playing itself to the facade's interstitial
 * and reward ads. CheckAdShow is the gate for results and keeps its countdown in AdByStage, while
 * ShowAd and the other players do not consult it. The airship runs on a separate clock that
 * OnFrame advances through SetTimeForAirship and AirshipReady compares with the current interval.
 */
#include "game/ads/PersonalADManager.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Numbers.h"
#include "device/Phone.h"
#include "device/storage/Preferences.h"
#include "engine/scene/Calendar.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/ads/AdsManager.h"
#include "game/frame/G.h"
#include "game/frame/STM.h"
#include "game/gameplay/GlobalDefines.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"
#include "game/pvp/BoardHooks.h"

namespace zq {
namespace {

using GameMode = BlockManager::GameMode;

constexpr int kFirstStageWithAds = 10;
constexpr float kAirshipDelayWithoutAds = 3;
constexpr const char* kVideoPlace = "리워드 동영상 광고 ";

/// The developer's editor shows no ads, and lets every video count as watched.
bool IsEditor() {
    return device::Phone::Current().isEditor;
}

// Read afresh on each use, so a change of the no-ads status counts at once: a ready time of 100
// seconds becomes 300 for a player without ads.
float AirshipInterval() {
    return GlobalDefines::g_AdAirshipReadyTime * (PlayerManager::Instance()->IsNoAds() ? kAirshipDelayWithoutAds : 1);
}

/// Tenths of a microsecond since the year 1.
std::int64_t TicksOf(DateTime time) {
    // One millisecond is 10,000 ticks, so a second adds 10,000,000.
    return (time.UnixMilliseconds() - DateTime().UnixMilliseconds()) * 10'000;
}

}  // namespace

bool PersonalADManager::CheckAdShow() {
    if (!Net_ST::I().IsConnect()) return false;
    const GameMode mode = BlockManager::Instance()->NowMode();
    if (mode == GameMode::PVP) return BoardHooks::IsDuelOver();
    const int stageMark = PlayerManager::Instance()->stageMark;
    // Below stage mark 10 the answer is no and at exactly 10 it is yes; neither touches the
    // countdown, which starts at 11.
    if (mode == GameMode::STAGE && stageMark <= kFirstStageWithAds) return stageMark == kFirstStageWithAds;

    if (AdByStage == kNotStarted) AdByStage = GlobalDefines::Public_Ad_Round();
    // With a round of 3, the calls leave 2, 1 and 0, so the third answers true and the count is
    // drawn anew. A round of 1 or less answers true every time.
    AdByStage = SaturatingAdd(AdByStage, -1);
    if (AdByStage > 0) return false;
    AdByStage = GlobalDefines::Public_Ad_Round();
    return true;
}

Routine PersonalADManager::ShowAd(bool logPerfs, std::string reportMessage) {
    // Written before the ad starts, so it records the attempt even if nothing is shown.
    if (logPerfs) device::Preferences::SetString("LastAdShowTime", std::to_string(TicksOf(Calendar::Now())));
    co_await Start(G::Ads().InterstitialAd()->ProcessShow(reportMessage, {}));
    Log::Info("광고Showed");
}

void PersonalADManager::IntersitialAd(const std::string& _adname) {
    if (IsEditor()) return;
    Start(G::Ads().InterstitialAd()->ProcessShow("전면광고 " + _adname, {}));
}

void PersonalADManager::RewardVideoAd(Ref<SceneObject> parent, VideoCallback SuccessCallback,
                                      VideoCallback FasleCallback, const std::string& _adname) {
    if (IsEditor()) return SuccessCallback();
    const Ref<SceneObject> loading = STM::I().PopupLoading(parent);
    loading->SetLocalScale(Vec3(1));
    const auto settle = [loading, SuccessCallback = std::move(SuccessCallback),
                         FasleCallback = std::move(FasleCallback)](const RewardAdResult& result) {
        // The popup may already be gone when the video ends, hence the test.
        if (loading) loading->Destroy();
        result.IsSuccess ? SuccessCallback() : FasleCallback();
    };
    Start(G::Ads().RewardAd()->ProcessShow(settle, kVideoPlace + _adname));
}

void PersonalADManager::VideoAd(VideoCallback SuccessCallback, const VideoCallback& defaultCallBack,
                                const std::string& _adname) {
    if (IsEditor()) {
        SuccessCallback();
    } else {
        const auto settle = [SuccessCallback = std::move(SuccessCallback)](const RewardAdResult& result) {
            if (result.IsSuccess) SuccessCallback();
        };
        Start(G::Ads().RewardAd()->ProcessShow(settle, kVideoPlace + _adname));
    }
    // Runs as soon as the video has been started, not when it ends, and in the editor after
    // SuccessCallback. It is called untested, so an empty function would throw.
    defaultCallBack();
}

void PersonalADManager::SetTimeForAirship(float seconds) {
    // The upper bound keeps time from piling up beyond one airship, and still lets the clock reach
    // the value that AirshipReady tests with >=.
    timeForAirship = std::clamp(seconds, 0.0F, AirshipInterval());
}

bool PersonalADManager::AirshipReady() const {
    return timeForAirship >= AirshipInterval() && BlockManager::Instance()->NowMode() != GameMode::PVP;
}

bool PersonalADManager::IsAdOnScreen() {
    const BaseInterstitialAd* interstitial = G::Ads().InterstitialAd();
    const BaseRewardAd* video = G::Ads().RewardAd();
    return (interstitial && interstitial->IsPlaying()) || (video && video->IsPlaying());
}

void PersonalADManager::OnFrame() {
    if (ActiveSceneName() == "GameScene_stage") SetTimeForAirship(timeForAirship + Time::UnscaledDelta());
}

}  // namespace zq
