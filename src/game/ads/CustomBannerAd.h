#pragma once

#include <optional>
#include <string>

#include "device/ads/AdSize.h"
#include "engine/scene/Behaviour.h"
#include "game/frame/settings/AdsSettings.h"

namespace zq {

struct OnShowAd;

namespace device {
class BannerView;
struct AdListener;
}  // namespace device

/// The one banner at the screen's edge, on the facade's object. It shows once it has been activated, while it is
/// enabled, no screen covers it, the banner switch is on and no native banner stands in its place. In single mode a
/// screen shows a banner of its own instead, which only the switch can prevent.
///
/// Without a size a request gets one that suits the screen, and such a banner is reloaded whenever an input changes.
class CustomBannerAd : public Behaviour {
public:
    enum class AdState { None, Initialized, Loading, FailedToLoad, Loaded, Showing, Hide };
    using Size = std::optional<device::AdSize>;

    static constexpr int DefaultHeight = -1;

    /// Unlike `G::Ads().BannerAd()` this never throws: it is absent after a failed start and once the application
    /// quits.
    static Ref<CustomBannerAd> Current() { return s_current; }

    /// Until this is called, and in editions without such banners, nothing here has any effect.
    void Init();
    void Activate();
    void SetEnable(bool isEnable);
    /// A screen that covers the banner passes false when it opens and true when it closes.
    void SetViewStateRef(bool viewState, BannerAdPositionType positionType = BannerAdPositionType::Default,
                         int height = DefaultHeight, Size adSize = {});
    /// For that many seconds of game time, added to any that remain.
    void Hide(float time);
    double HideSeconds() const;

    void ShowSingle(BannerAdPositionType positionType, int height, Size adSize);
    void HideSingle();
    void ForceHide();
    void Pause();
    void Resume() { SetEnable(_prevEnableState); }

    // In density-independent pixels.
    static int CalculateBannerWidth();
    static int CalculateBannerHeight();

    AdState State = AdState::None;
    bool IsInitialized = false;
    std::string Place;
    BannerAdPositionType DefaultAdPosition = BannerAdPositionType::Default;
    bool IsEnabled = false;

private:
    struct Request {
        BannerAdPositionType position = BannerAdPositionType::Default;
        int height = DefaultHeight;
        Size size;
    };

    void OnCreate() override { s_current = this; }
    void OnApplicationQuit() override;
    void YieldToNativeBanner(const OnShowAd& event);

    bool IsNormalBannerWanted() const { return IsEnabled && _showRefCount >= 0; }
    bool IsWantedAsLastAsked() const;
    /// What the request leaves open is taken from the last one.
    void CheckShow(Request request);
    void CheckShow() { CheckShow(Request()); }
    void Show(Request request);
    void Hide();
    void DestroyView();
    Routine ProcessPrepareShow(Request request);
    Routine ProcessShow(Request request);
    Routine ProcessHide();
    void Load(BannerAdPositionType positionType, int height);
    void Load(BannerAdPositionType positionType, device::AdSize adSize);
    device::AdListener MakeListener();
    void TakeLoaded();

    static inline Ref<CustomBannerAd> s_current;

    Ref<device::BannerView> _bannerAdObject;
    Request m_last;
    Request m_single;
    /// What the present view was made with.
    Request m_current;
    bool _isActive = false;
    /// Negative while screens cover the banner.
    int _showRefCount = 0;
    bool _isShowSingle = false;
    /// A banner is wanted; the end of a load shows it or drops it accordingly.
    bool _isShowing = false;
    bool _isWaitLoading = false;
    double _hideTargetTime = 0;
    bool _prevEnableState = false;
};

}  // namespace zq
