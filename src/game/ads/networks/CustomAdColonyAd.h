#pragma once

#include <optional>
#include <string>

#include "device/ads/ZoneAds.h"
#include "game/ads/AdEvents.h"
#include "game/ads/BaseInterstitialAd.h"
#include "game/ads/BaseRewardAd.h"

namespace zq {

/// The one network of the editions that use no other for full-screen ads. Nothing is loaded ahead: each play requests
/// its ad. One play runs at a time, and a second fails at once. The routines are meant to run on the facade.
class CustomAdColonyAd {
public:
    /// Does nothing in the other editions, nor in the developer's editor.
    void Init();
    bool IsReady(const std::string& /*zoneId*/) const { return IsInitialized; }
    bool IsAvailable(const std::string& /*zoneId*/) const { return IsInitialized; }
    bool IsPlaying(AdsType type) const { return m_playing == type; }

    Routine ProcessPlayInterstitialAd(std::string place, BaseInterstitialAd::CompleteAction completeAction);
    Routine ProcessPlayRewardAd(std::string place, BaseRewardAd::RewardedAction rewardedAction);

    bool IsInitialized = false;
    std::string Place;
    std::string InterstitialZoneId;
    std::string RewardZoneId;

private:
    device::ZoneAds::Listener MakeListener();
    void TakeRequestResult(const std::string& zoneId, bool isFilled);
    void TakeReward(const std::string& zoneId, bool isGranted);
    /// Requests, shows and waits for the end of the ad. Afterwards `m_isFilled` says whether there was one.
    Routine Play(AdsType type, std::string place);

    std::optional<AdsType> m_playing;
    // Of the current or the last play.
    bool _isAdLoaded = false;
    bool m_isFilled = false;
    bool m_isClosed = false;
    std::optional<bool> m_isGranted;
};

}  // namespace zq
