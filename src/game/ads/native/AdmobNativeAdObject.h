#pragma once

#include <optional>

#include "game/ads/native/AdmobNativeAdTarget.h"

namespace zq {

/// Keeps a view supplied with unified native ads. Its clock, for refreshes as for retries, is game time that runs only
/// while the view is visible.
class AdmobNativeAdObject : public Behaviour {
public:
    enum class AdState { None, Initialized, Loading, FailedToLoad, Loaded, FailedToShow, Showing };

    /// Activates the view's object, and gives it this behaviour unless it has one.
    static Ref<AdmobNativeAdObject> Attach(Ref<AdmobNativeAdTarget> view, std::string place, bool autoShow,
                                           std::optional<float> interval = {});

    /// With `isLoadedOnly`, nothing changes unless the view holds an ad. Showing also turns auto-show on.
    void SetView(bool isVisible, bool isLoadedOnly);
    void Hide();
    void Restore();
    void UpdateAds();

    AdState State = AdState::None;
    float RefreshInterval = 0;
    /// False after `Hide`.
    bool IsEnabled = true;

private:
    void Init(Ref<AdmobNativeAdTarget> view, std::string place, bool autoShow, std::optional<float> interval);
    void ReInit(Ref<AdmobNativeAdTarget> view, std::string place, bool autoShow, std::optional<float> interval);

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void RetryAtOnce();
    void FollowSwitch();

    Routine Refresh();
    void Request();
    void Succeed();
    void Fail();

    Ref<AdmobNativeAdTarget> _adTarget;
    std::string _place;
    RoutineHandle m_refresh;
    bool _isAutoShow = false;
    int _retryCount = 0;
    float _updateElapsedTime = 0;
    float _updateTargetTime = 0;
    /// The view holds on to the one before until it has taken this.
    AdmobNativeAdTarget::NativeAd _nativeAd;
};

}  // namespace zq
