#pragma once

#include <optional>

#include "device/ads/FullScreenAd.h"
#include "game/ads/BaseInterstitialAd.h"

namespace zq {

/// The interstitial of the usual editions. It always loads the next one ahead.
class AdmobInterstitialAd final : public BaseInterstitialAd {
public:
    enum class AdState { None, Initialized, Loading, FailedToLoad, Loaded, Showing, Shown };

    void Init() override;
    bool IsAvailable() const override { return State == AdState::Loaded; }
    bool IsReady() const override { return State == AdState::FailedToLoad || State == AdState::Loaded; }
    bool IsPlaying() const override { return State == AdState::Showing; }
    Routine ProcessLoad(std::function<void()> completeAction) override;
    Routine ProcessShow(std::string place, CompleteAction completeAction) override;

    std::string Place;
    AdState State = AdState::None;

private:
    void LoadInternal();
    device::AdListener MakeListener();
    void TakeClose();

    /// Made by the first load that passes its checks.
    std::optional<device::FullScreenAd> _interstitialAdObject;
};

}  // namespace zq
