#pragma once

#include "game/ads/AdmobHelper.h"
#include "game/ads/networks/AdmobRewardVideo.h"

namespace zq {

/// The reward video of the framework's sample builds: one test unit for each mediation set-up, loaded when it is shown.
class TestRewardAd final : public AdmobRewardVideo {
public:
    enum class AdType { Mediation, Admob, AdColony, Facebook };

    static std::string NameOf(AdType adType) {
        constexpr const char* kNames[] = {"Mediation", "Admob", "AdColony", "Facebook"};
        return kNames[static_cast<int>(adType)];
    }

    /// Counts from the next load.
    void SetAdType(AdType adType) { _currentAdType = adType; }

private:
    std::string AdUnitId() const override { return "stand-in-test-reward-" + NameOf(_currentAdType); }
    bool MayRequest() const override { return AdmobHelper::MayRequest("AdmobTestDeviceId not registerd: "); }

    AdType _currentAdType = AdType::Mediation;
};

}  // namespace zq
