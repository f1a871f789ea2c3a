/*
 * Drives one view through a cycle of loading, showing and waiting. Refresh sets Loading and sleeps
 * until the answer to Request moves State on; the target may then turn Loaded into FailedToShow,
 * and Succeed or Fail sets the next wait. OnFrame starts a refresh when the elapsed time reaches
 * the target time, and a change of reachability or of the ad switch can start one as well. All of
 * them go through UpdateAds, which lets only one refresh run at a time.
 */
#include "game/ads/native/AdmobNativeAdObject.h"

#include "base/Log.h"
#include "device/ads/UnifiedNativeAd.h"
#include "engine/scene/Time.h"
#include "game/ads/AdEvents.h"
#include "game/ads/AdmobHelper.h"
#include "game/ads/AdsManager.h"
#include "game/frame/G.h"
#include "game/frame/events/FrameEvents.h"
#include "game/frame/events/ScriptEventSystem.h"
#include "game/frame/settings/AdsSettings.h"

namespace zq {
namespace {

constexpr float kExtraDelayFromSecondFailure = 30;

}  // namespace

Ref<AdmobNativeAdObject> AdmobNativeAdObject::Attach(Ref<AdmobNativeAdTarget> view, std::string place, bool autoShow,
                                                     std::optional<float> interval) {
    view->Object().SetActive(true);
    if (const Ref<AdmobNativeAdObject> attached = view->Get<AdmobNativeAdObject>()) {
        attached->ReInit(view, std::move(place), autoShow, interval);
        return attached;
    }
    const Ref<AdmobNativeAdObject> added = view->Object().Add<AdmobNativeAdObject>();
    added->Init(view, std::move(place), autoShow, interval);
    return added;
}

void AdmobNativeAdObject::Init(Ref<AdmobNativeAdTarget> view, std::string place, bool autoShow,
                               std::optional<float> interval) {
    ReInit(view, std::move(place), autoShow, interval);
    // Makes the first refresh due at once. The view is hidden on the next line, so its clock would
    // not get there by itself.
    _updateElapsedTime = _updateTargetTime;
    view->ViewObject->SetActive(false);
    State = AdState::Initialized;
}

void AdmobNativeAdObject::ReInit(Ref<AdmobNativeAdTarget> view, std::string place, bool autoShow,
                                 std::optional<float> interval) {
    _adTarget = view;
    _place = std::move(place);
    _isAutoShow = autoShow;
    IsEnabled = true;
    RefreshInterval = _updateTargetTime = interval.value_or(G::AdsSettings().AdmobNativeAdRefreshInterval);
    // State and the retry count survive a new attachment, so an ad may still be on show here;
    // without auto-show it has to be hidden until SetView asks for it.
    if (!autoShow && State == AdState::Showing) view->ViewObject->SetActive(false);
}

void AdmobNativeAdObject::SetView(bool isVisible, bool isLoadedOnly) {
    if (!_adTarget) return;
    // Hiding works even while the switch is off; only showing depends on it.
    if (G::Ads().AdmobNativeAdEnabled() || !isVisible) {
        if (isLoadedOnly && State != AdState::Showing) return;
        _adTarget->ViewObject->SetActive(isVisible);
    }
    // Also reached when the switch is off: nothing appears then, but the next successful load will
    // show the view.
    if (isVisible) _isAutoShow = true;
}

void AdmobNativeAdObject::Hide() {
    _adTarget->ViewObject->SetActive(false);
    IsEnabled = false;
}

void AdmobNativeAdObject::Restore() {
    IsEnabled = true;
    // An ad that was already showing comes back without a new load; in other states a refresh
    // starts unless one is running.
    State == AdState::Showing ? SetView(true, false) : UpdateAds();
}

void AdmobNativeAdObject::UpdateAds() {
    if (!m_refresh.IsRunning()) m_refresh = Start(Refresh());
}

void AdmobNativeAdObject::OnEnable() {
    G::EventSystem().RegisterListener<OnInternetReachabilityChanged>(this, &AdmobNativeAdObject::RetryAtOnce);
    G::EventSystem().RegisterListener<OnAdmobNativeAdStateChanged>(this, &AdmobNativeAdObject::FollowSwitch);
}

void AdmobNativeAdObject::OnDisable() {
    G::EventSystem().UnregisterListenerAll(this);
    // A refresh that was cut short is due again. The clock could not bring that about, as the view may be hidden.
    if (State == AdState::Loading || State == AdState::Loaded) _updateElapsedTime = _updateTargetTime;
    m_refresh.Stop();
}

void AdmobNativeAdObject::OnFrame() {
    if (!IsEnabled || !_adTarget || !G::Ads().AdmobNativeAdEnabled()) return;
    if (_adTarget->ViewObject->IsActive()) _updateElapsedTime += Time::Delta();
    // Tested even while the view is hidden: the clock stands still then, but a refresh that is
    // already due, like the first one, must still start.
    if (_updateElapsedTime < _updateTargetTime || m_refresh.IsRunning()) return;
    _updateElapsedTime = 0;
    UpdateAds();
}

void AdmobNativeAdObject::RetryAtOnce() {
    // Only failures since the last success count, so a view that is well supplied does not reload
    // whenever the connection changes.
    if (_retryCount > 0) UpdateAds();
}

void AdmobNativeAdObject::FollowSwitch() {
    G::Ads().AdmobNativeAdEnabled() ? Restore() : Hide();
}

Routine AdmobNativeAdObject::Refresh() {
    State = AdState::Loading;
    Log::Info("Refresh Admob Native Ads");
    Request();
    co_await WaitUntil([this] { return State != AdState::Loading; });

    // The target gets its say only after a successful load. Its refusal changes State, so Loaded
    // below means both loaded and taken.
    if (State == AdState::Loaded) {
        co_await _adTarget->OnProcessNativeAdLoaded(_nativeAd, _place, [this](bool isTaken) {
            if (!isTaken) State = AdState::FailedToShow;
        });
    }
    State == AdState::Loaded ? Succeed() : Fail();
}

void AdmobNativeAdObject::Request() {
    // A Ref instead of the bare this, because the answer may come when the object no longer
    // exists.
    const Ref<AdmobNativeAdObject> self = this;
    // The answer to a refresh that was cut short finds no load waiting.
    const auto settle = [self](const AdmobNativeAdTarget::NativeAd& ad) {
        if (!self || self->State != AdState::Loading) return;
        self->State = ad ? AdState::Loaded : AdState::FailedToLoad;
        if (ad) self->_nativeAd = ad;
    };
    // Both outcomes pass through OnMainThread, whose returned callable is invoked on the spot by
    // the trailing parentheses. A failure is settled as a null ad, so one lambda serves both.
    device::UnifiedNativeAd::Load(
        G::AdsSettings().AndroidAdmobNativeAdId, AdmobHelper::CheckRequest({}),
        [settle](const auto& ad) { AdmobHelper::OnMainThread("Unified Native ad loaded.", [=] { settle(ad); })(); },
        [settle](const std::string& message) {
            AdmobHelper::OnMainThread("Native ad failed to load: " + message, [=] { settle(nullptr); })();
        });
}

void AdmobNativeAdObject::Succeed() {
    State = AdState::Showing;
    // Hide may have come during the load. State is Showing by now, so Restore can bring the ad up
    // without another request, but the view stays hidden and no event is raised.
    if (!IsEnabled) return;
    if (_isAutoShow) _adTarget->ViewObject->SetActive(true);
    Raise(OnShowAd{AdsType::AdmobNativeAd, _place, true});
    _retryCount = 0;
    _updateElapsedTime = 0;
    // Replaces the longer wait that earlier failures may have left.
    _updateTargetTime = RefreshInterval;
}

void AdmobNativeAdObject::Fail() {
    ++_retryCount;
    _updateElapsedTime = 0;
    // The wait grows with each failure in a row: with an interval of 10 seconds it is 10, then 2 *
    // 10 + 30 = 50, then 60.
    _updateTargetTime = G::AdsSettings().AdmobNativeAdFailRefreshInterval * static_cast<float>(_retryCount) +
                        (_retryCount >= 2 ? kExtraDelayFromSecondFailure : 0);
    Raise(OnShowAd{AdsType::AdmobNativeAd, _place, false});
}

}  // namespace zq
