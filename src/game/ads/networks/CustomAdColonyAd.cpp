/*
 * Plays full-screen ads as coroutines on top of a network that answers through call-backs. Init
 * configures the two zones once and hands over a listener, whose call-backs record what happened
 * in flags and raise the events. Play clears those flags, requests an ad and waits on them until
 * the ad is over; the two ProcessPlay routines then turn them into the caller's answer. Both zones
 * share the flags, so they hold for a single play at a time, which m_playing guards.
 */
#include "game/ads/networks/CustomAdColonyAd.h"

#include "base/Log.h"
#include "device/Phone.h"
#include "engine/scene/Time.h"
#include "game/frame/G.h"
#include "game/frame/settings/AdsSettings.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

using device::ZoneAds;

/// How long after a video's close its reward may still be reported.
constexpr double kRewardGraceSeconds = 0.5;

const char* Spell(bool flag) {
    return flag ? "True" : "False";
}

// Runs the work first and logs afterwards; without work it just logs. The name is kept as a bare
// pointer, so it must outlive the listener, as string literals do.
ZoneAds::Callback Logged(const char* name, ZoneAds::Callback work = {}) {
    return [name, work = std::move(work)](const std::string& zoneId) {
        if (work) work(zoneId);
        Log::Info("AdColonyAd: AdsOnOn{}, {}", name, zoneId);
    };
}

void LogZones(const std::vector<ZoneAds::Zone>& zones) {
    Log::Info("AdColonyAd: AdsOnOnConfigurationCompleted");
    for (const auto& [id, isRewarded, isEnabled] : zones) {
        Log::Info("AdColonyAd: Zone: {}, Type: {}, Enabled: {}", id, isRewarded ? "Reward" : "Interstitial",
                  Spell(isEnabled));
    }
}

}  // namespace

void CustomAdColonyAd::Init() {
    if (!G::BuildSettings().IsAdColonyOnly() || IsInitialized || device::Phone::Current().isEditor) return;
    const std::string& account = Net_ST::I().LoginId();
    InterstitialZoneId = G::AdsSettings().AndroidAdColonyInterstitialId;
    RewardZoneId = G::AdsSettings().AndroidAdColonyRewardId;
    ZoneAds::Configure(G::AdsSettings().AndroidAdColonyAppId,
                       {.userId = account.empty() ? "Unknown" : account, .allowsAllOrientations = true},
                       {InterstitialZoneId, RewardZoneId}, MakeListener());
    IsInitialized = true;
}

// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks): the analyzer loses track of the listener's call-backs.
ZoneAds::Listener CustomAdColonyAd::MakeListener() {
    return {
        .onConfigured = LogZones,
        .onFilled = Logged("RequestInterstitial", [this](const auto& zone) { TakeRequestResult(zone, true); }),
        .onFailed =
            Logged("RequestInterstitialFailedWithZone", [this](const auto& zone) { TakeRequestResult(zone, false); }),
        .onOpened = Logged("Opened"),
        .onClicked = Logged("Clicked",
                            [this](const auto&) {
                                Raise(OnClickAd{AdsType::AdColonyInterstitial, Place});
                            }),
        .onClosed = Logged("Closed", [this](const auto&) { m_isClosed = true; }),
        .onExpiring = Logged("Expiring", [](const auto& zone) { ZoneAds::Request(zone); }),
        .onReward = [this](const auto& zone, bool isGranted) { TakeReward(zone, isGranted); },
    };
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

void CustomAdColonyAd::TakeRequestResult(const std::string& zoneId, bool isFilled) {
    // The first answer of a play decides. A later one, such as that to the request made on expiry,
    // finds _isAdLoaded already true and leaves m_isFilled alone.
    if (!std::exchange(_isAdLoaded, true)) m_isFilled = isFilled;
    const AdsType type = zoneId == InterstitialZoneId ? AdsType::AdColonyInterstitial : AdsType::AdColonyRewardVideo;
    if (isFilled) Raise(OnShowAd{type, Place, true});
}

void CustomAdColonyAd::TakeReward(const std::string& zoneId, bool isGranted) {
    if (isGranted) Raise(OnRewardAd{AdsType::AdColonyRewardVideo, Place});
    // A refusal is stored too: having a value ends the waits in Play, and the value itself becomes
    // the caller's result.
    m_isGranted = isGranted;
    Log::Info("AdColonyAd: AdsOnOnRewardGranted, {}, {}", zoneId, Spell(isGranted));
}

Routine CustomAdColonyAd::ProcessPlayInterstitialAd(std::string place,
                                                    BaseInterstitialAd::CompleteAction completeAction) {
    // Read before Play, which sets m_playing and clears it again. A call during another play
    // answers false, whatever m_isFilled says of that other ad.
    const bool isFree = !m_playing;
    if (isFree) co_await Play(AdsType::AdColonyInterstitial, place);
    if (completeAction) completeAction(isFree && m_isFilled);
}

Routine CustomAdColonyAd::ProcessPlayRewardAd(std::string place, BaseRewardAd::RewardedAction rewardedAction) {
    RewardAdResult result;
    if (!m_playing) {
        co_await Play(AdsType::AdColonyRewardVideo, place);
        // A video shown without a grant counts as cancelled, whether the network refused the
        // reward or never reported one. With no ad at all the result keeps its defaults.
        if (m_isFilled) result = {.IsSuccess = m_isGranted == true, .IsUserCancelled = m_isGranted != true};
    }
    if (rewardedAction) rewardedAction(result);
}

Routine CustomAdColonyAd::Play(AdsType type, std::string place) {
    const bool isVideo = type == AdsType::AdColonyRewardVideo;
    const std::string zoneId = isVideo ? RewardZoneId : InterstitialZoneId;
    m_playing = type;
    Place = place;
    // Must precede the request, or the flags of the previous play would end the waits below at
    // once.
    _isAdLoaded = m_isFilled = m_isClosed = false;
    m_isGranted.reset();

    if (IsInitialized && ZoneAds::IsEnabled(zoneId)) {
        Log::Info("AdColony: {}: {}", isVideo ? "PlayRewardAd" : "PlayInterstitialAd", zoneId);
        ZoneAds::Request(zoneId, isVideo ? std::optional(ZoneAds::AdOptions{false, false}) : std::nullopt);
        co_await WaitUntil([this] { return _isAdLoaded; });
    }
    if (m_isFilled) {
        ZoneAds::Show(zoneId);
        co_await WaitUntil([this] { return m_isClosed || m_isGranted.has_value(); });
        // The close may come before the reward. A video closed at 100.0 without an answer waits
        // until 100.5 at the latest, while an interstitial's deadline has already come.
        const double deadline = Time::Unscaled() + (isVideo ? kRewardGraceSeconds : 0);
        co_await WaitUntil([&] { return m_isGranted.has_value() || Time::Unscaled() >= deadline; });
    }

    m_playing.reset();
    // After a shown ad Place stays, so a reward or click reported late still carries it.
    if (m_isFilled) co_return;
    Place.clear();
    Raise(OnShowAd{type, place, false});
}

}  // namespace zq
