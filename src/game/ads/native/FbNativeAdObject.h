#pragma once

#include <optional>
#include <string>

#include "game/ads/native/FbNativeAdTarget.h"

namespace zq {

/// Keeps a view supplied with native ads, on unscaled time, and retries ever later after failures.
/// A view of the banner kind follows the banner switch and stands in for the banner; any other follows the native
/// switch.
class FbNativeAdObject : public Behaviour {
public:
    /// Activates the view's object, and gives it this behaviour unless it has one.
    static void Attach(Ref<FbNativeAdTarget> view, bool isBanner, std::string place,
                       std::optional<float> interval = {});

    void UpdateAds();
    void Hide() { _adTarget->ViewObject->SetActive(false); }

    float RefreshInterval = 0;

private:
    void Init(Ref<FbNativeAdTarget> adTarget, bool isBanner, std::string place, std::optional<float> interval);
    void ReInit(Ref<FbNativeAdTarget> adTarget, bool isBanner, std::string place, std::optional<float> interval);

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void RetryAtOnce();
    template <bool IsBannerSwitch>
    void FollowSwitch();
    bool IsSwitchedOn() const;

    /// It runs on the facade, and so may outlive `self`.
    static Routine Refresh(Ref<FbNativeAdObject> self);
    void Show(const FbNativeAdInfo& info);
    void Fail();

    Ref<FbNativeAdTarget> _adTarget;
    bool _isBanner = false;
    std::string _place;
    int _retryCount = 0;
    double _nextAdsUpdateTime = 0;
    bool _isUpdating = false;
};

}  // namespace zq
