/*
 * Decides when a view gets its next native ad, and passes the loaded ad on to it. The frame check,
 * the switch events and a change of reachability all lead to `UpdateAds`, which starts `Refresh`;
 * that ends in `Show`, in `Fail`, or in neither if the switch went off meanwhile. These three
 * paths test `_isUpdating` so as not to start a second refresh, while `_nextAdsUpdateTime` and
 * `_retryCount` carry the schedule from one refresh to the next.
 */
#include "game/ads/native/FbNativeAdObject.h"

#include "base/Log.h"
#include "engine/scene/Time.h"
#include "game/ads/AdEvents.h"
#include "game/ads/AdsManager.h"
#include "game/ads/native/CustomFbNativeAd.h"
#include "game/frame/G.h"
#include "game/frame/events/FrameEvents.h"
#include "game/frame/events/ScriptEventSystem.h"
#include "game/frame/settings/AdsSettings.h"

namespace zq {
namespace {

constexpr float kExtraDelayOfSecondFailure = 30;

}  // namespace

void FbNativeAdObject::Attach(Ref<FbNativeAdTarget> view, bool isBanner, std::string place,
                              std::optional<float> interval) {
    view->Object().SetActive(true);
    if (const Ref<FbNativeAdObject> attached = view->Get<FbNativeAdObject>()) {
        // Target, kind, place and interval change, but the running schedule and the retry count
        // carry on.
        attached->ReInit(view, isBanner, std::move(place), interval);
    } else {
        view->Object().Add<FbNativeAdObject>()->Init(view, isBanner, std::move(place), interval);
    }
}

void FbNativeAdObject::Init(Ref<FbNativeAdTarget> adTarget, bool isBanner, std::string place,
                            std::optional<float> interval) {
    ReInit(adTarget, isBanner, std::move(place), interval);
    Hide();
    if (isBanner) G::Ads().FbNativeAd()->AddBannerObject(this);
}

void FbNativeAdObject::ReInit(Ref<FbNativeAdTarget> adTarget, bool isBanner, std::string place,
                              std::optional<float> interval) {
    _adTarget = adTarget;
    _isBanner = isBanner;
    _place = std::move(place);
    RefreshInterval = interval.value_or(G::AdsSettings().FacebookNativeAdRefreshInterval);
}

// Registered once for each switch: an object hears both events and drops the one that is not for
// its kind.
template <bool IsBannerSwitch>
void FbNativeAdObject::FollowSwitch() {
    if (_isBanner != IsBannerSwitch) return;
    if (!IsSwitchedOn()) return Hide();
    if (!_isUpdating) UpdateAds();
}

void FbNativeAdObject::OnEnable() {
    ScriptEventSystem& bus = G::EventSystem();
    bus.RegisterListener<OnInternetReachabilityChanged>(this, &FbNativeAdObject::RetryAtOnce);
    bus.RegisterListener<OnBannerAdStateChanged>(this, &FbNativeAdObject::FollowSwitch<true>);
    bus.RegisterListener<OnFacebookNativeAdStateChanged>(this, &FbNativeAdObject::FollowSwitch<false>);
}

void FbNativeAdObject::OnDisable() {
    G::EventSystem().UnregisterListenerAll(this);
}

void FbNativeAdObject::OnFrame() {
    if (!_adTarget || _isUpdating || _nextAdsUpdateTime >= Time::Unscaled() || !IsSwitchedOn()) return;
    // `Show` or `Fail` replaces this time. It stands when an ad arrives after the switch went off,
    // as neither is called then.
    _nextAdsUpdateTime = Time::Unscaled() + RefreshInterval;
    UpdateAds();
}

void FbNativeAdObject::RetryAtOnce() {
    // A count above 0 means that the last outcome was a failure; a view whose last ad was shown
    // keeps its normal pace.
    if (_retryCount > 0 && !_isUpdating) UpdateAds();
}

bool FbNativeAdObject::IsSwitchedOn() const {
    return _isBanner ? G::Ads().BannerAdEnabled() : G::Ads().FacebookNativeAdEnabled();
}

void FbNativeAdObject::UpdateAds() {
    if (IsSwitchedOn()) G::Ads().Start(Refresh(this));
}

Routine FbNativeAdObject::Refresh(Ref<FbNativeAdObject> self) {
    self->_isUpdating = true;
    Log::Info("Refresh Facebook Native Ads");
    std::optional<FbNativeAdInfo> loaded;
    // Copies the ad, since the pointer leads into the cache, which may drop it later.
    const auto keep = [&loaded](const FbNativeAdInfo* info) {
        if (info) loaded = *info;
    };
    co_await G::Ads().FbNativeAd()->Load(self->_adTarget, keep, false, self->_isBanner, self->_place);
    // The object or its view may have been destroyed during the wait, so both are tested before
    // the outcome is used.
    if (!self || !self->_adTarget) co_return;

    self->_isUpdating = false;
    if (!loaded) co_return self->Fail();
    if (self->IsSwitchedOn()) self->Show(*loaded);
}

void FbNativeAdObject::Show(const FbNativeAdInfo& info) {
    FbNativeAdTarget& view = *_adTarget;
    view.OnInfoChanged(info);
    view.OnTitleChanged(info.Title);
    view.OnSubtitleChanged(info.Subtitle);
    view.OnSocialContextChanged(info.SocialContext);
    view.OnButtonLabelChanged(info.ButtonLabel);
    view.OnIconTextureChanged(info.IconTexture);
    view.OnCoverTextureChanged(info.CoverTexture);
    view.OnAdChoicesTextureChanged(info.AdChoicesTexture);
    view.OnAdChoicesLinkChanged(info.AdChoicesLink);
    // Built anew, because the action inside `info` carries the place the ad was first loaded for.
    view.OnAdChoicesActionChanged(CustomFbNativeAd::AdChoicesAction(info.AdChoicesLink, _place));
    view.ViewObject->SetActive(true);

    Raise(OnShowAd{AdsType::FacebookNative, _place, true});
    _retryCount = 0;
    _nextAdsUpdateTime = Time::Unscaled() + RefreshInterval;
}

void FbNativeAdObject::Fail() {
    ++_retryCount;
    // With a fail interval of 10 the waits are 10, then 20 + 30 = 50, then 30, then 40 seconds.
    // The view is left as it is, so an earlier ad stays visible.
    const float delay = G::AdsSettings().FacebookNativeAdFailRefreshInterval * static_cast<float>(_retryCount);
    _nextAdsUpdateTime = Time::Unscaled() + delay + (_retryCount == 2 ? kExtraDelayOfSecondFailure : 0);
    Raise(OnShowAd{AdsType::FacebookNative, _place, false});
}

}  // namespace zq
