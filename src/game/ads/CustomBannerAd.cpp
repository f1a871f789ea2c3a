/*
 * Shows a banner at the top or bottom edge and settles competing wishes about it: the enabled
 * flag, the calls to SetViewStateRef, native banners, and a single show that goes past all of
 * these. Normal requests run from CheckShow through Show into ProcessPrepareShow and ProcessShow,
 * which load a view and wait on State. The listener moves State on the main thread, and the
 * waiting routines go by that. Init has to come first, and normal requests take effect only after
 * Activate.
 */
#include "game/ads/CustomBannerAd.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "device/Phone.h"
#include "device/ads/BannerView.h"
#include "engine/scene/Time.h"
#include "game/ads/AdEvents.h"
#include "game/ads/AdmobHelper.h"
#include "game/ads/AdsManager.h"
#include "game/ads/native/CustomFbNativeAd.h"
#include "game/frame/G.h"
#include "game/frame/events/ScriptEventSystem.h"
#include "game/frame/settings/BuildSettings.h"

namespace zq {
namespace {

using device::BannerView;

void Trace(std::string_view line) {
    if (BuildSettings::IsTestBuild()) Log::Info("ASNDLK2nklsad: {}", line);
}

/// Real pixels, not the game's units, as the ad network measures the screen.
int ToDensityIndependent(int pixels) {
    // The density is rounded to a whole factor: 420 dpi gives 2.625 and so 3, which turns 1080
    // pixels into 360. Below 80 dpi, or with none reported, the factor is 0 and the guard avoids
    // the division.
    const int factor = RoundToInt(device::Phone::Current().dpi / 160.0);
    return factor > 0 ? pixels / factor : 0;
}

}  // namespace

void CustomBannerAd::Init() {
    if (IsInitialized || !G::BuildSettings().IsAdmobBannerEnabled() || !G::BuildSettings().IsAdmobEnabled()) return;
    _isActive = false;
    IsInitialized = true;
    State = AdState::Initialized;
    DefaultAdPosition = G::AdsSettings().BannerAdPositionType;
    G::EventSystem().RegisterListener(this, &CustomBannerAd::YieldToNativeBanner);
}

void CustomBannerAd::OnApplicationQuit() {
    _isActive = false;
    s_current = {};
}

void CustomBannerAd::YieldToNativeBanner(const OnShowAd& event) {
    if (event.Type == AdsType::FacebookNative && G::Ads().FbNativeAd()->GetActiveBannerObjectCount() > 0) {
        // A native ad that was filled takes the banner's place, and one that was not gives it
        // back.
        SetEnable(!event.IsFilled);
    }
}

void CustomBannerAd::Activate() {
    // Only the first call checks. Requests made before it were kept out by CheckShow.
    if (!std::exchange(_isActive, true)) CheckShow();
}

void CustomBannerAd::SetEnable(bool isEnable) {
    if (!IsInitialized) return;
    Log::Info("SetEnable: {}", isEnable ? "True" : "False");
    IsEnabled = isEnable;
    CheckShow();
}

void CustomBannerAd::SetViewStateRef(bool viewState, BannerAdPositionType positionType, int height, Size adSize) {
    if (!IsInitialized) return;
    // Calls with true and false must balance, as each moves the count by one.
    _showRefCount += viewState ? 1 : -1;
    CheckShow({positionType, height, adSize});
}

void CustomBannerAd::Hide(float time) {
    const bool isRunning = _hideTargetTime > Time::Scaled();
    // Overlapping calls add up in a single routine: 3 seconds asked at time 10 end at 13, and 2
    // more asked at 11 move the end to 15.
    _hideTargetTime = (isRunning ? _hideTargetTime : Time::Scaled()) + time;
    if (!isRunning) Start(ProcessHide());
}

double CustomBannerAd::HideSeconds() const {
    return std::max(_hideTargetTime - Time::Scaled(), 0.0);
}

Routine CustomBannerAd::ProcessHide() {
    SetViewStateRef(false);
    // The target is read afresh at each check, so a later Hide lengthens this wait.
    co_await WaitUntil([this] { return _hideTargetTime < Time::Scaled(); });
    SetViewStateRef(true);
}

void CustomBannerAd::ShowSingle(BannerAdPositionType positionType, int height, Size adSize) {
    if (!IsInitialized || !G::Ads().BannerAdEnabled()) return;
    _isShowSingle = true;
    // Goes straight to the routine, past the count and the native banners. The request is kept in
    // m_single, which leaves m_last for the normal banner.
    Start(ProcessPrepareShow({positionType, height, adSize}));
}

void CustomBannerAd::HideSingle() {
    _isShowSingle = false;
    // The empty request is filled from m_last, so the normal banner returns as it was last asked
    // for.
    if (IsInitialized) CheckShow();
}

void CustomBannerAd::ForceHide() {
    DestroyView();
    _isShowing = false;
}

void CustomBannerAd::Pause() {
    // Saved first, because SetEnable overwrites the flag.
    _prevEnableState = IsEnabled;
    SetEnable(false);
}

void CustomBannerAd::CheckShow(Request request) {
    if (!_isActive) return;
    if (!IsNormalBannerWanted()) return Hide();
    // Whatever the caller left open is taken from the last normal request.
    if (request.position == BannerAdPositionType::Default) request.position = m_last.position;
    if (request.height == DefaultHeight) request.height = m_last.height;
    if (!request.size) request.size = m_last.size;
    Show(request);
}

void CustomBannerAd::Show(Request request) {
    CustomFbNativeAd& native = *G::Ads().FbNativeAd();
    const bool hasNativeBanner = native.LoadedAdCount() > 0 && native.GetActiveBannerObjectCount() > 0;
    if (hasNativeBanner || !G::Ads().BannerAdEnabled()) return Hide();
    if (!_isShowSingle) Start(ProcessPrepareShow(request));
}

void CustomBannerAd::Hide() {
    if (!_isShowing || _isShowSingle) return;
    // A view that is still loading is left alone. ProcessShow finds _isShowing false once it has
    // loaded, and destroys it then.
    if (State != AdState::Loading) {
        Trace("Hide()");
        DestroyView();
    }
    _isShowing = false;
}

void CustomBannerAd::DestroyView() {
    // The member is emptied before Destroy runs, so nothing can reach the view through it any
    // more.
    if (_bannerAdObject) std::exchange(_bannerAdObject, {})->Destroy();
    State = AdState::Hide;
}

bool CustomBannerAd::IsWantedAsLastAsked() const {
    // Load always stores a definite size in m_current, so a request made by height alone does not
    // match it and is loaded again.
    return _isShowing && m_last.size == m_current.size && m_last.position == m_current.position;
}

Routine CustomBannerAd::ProcessPrepareShow(Request request) {
    Log::Info("CustomBannerAd ProcessPrepareShow");
    (_isShowSingle ? m_single : m_last) = request;
    if (IsWantedAsLastAsked()) co_return;
    // The request has been stored by now, so enabling the banner later can still bring it up.
    if (!IsEnabled && !_isShowSingle) co_return Hide();

    _isShowing = true;
    if (State == AdState::Loading) {
        // The routine that is already waiting will take the newest request.
        if (std::exchange(_isWaitLoading, true)) co_return;
        // Loaded is waited out as well. The first routine has yet to show that view, and a new
        // load would destroy it.
        co_await WaitUntil([this] { return State != AdState::Loading && State != AdState::Loaded; });
    }
    // Chosen again after the wait, since newer requests may have replaced the one this routine
    // came with.
    co_await ProcessShow(_isShowSingle ? m_single : m_last);
}

Routine CustomBannerAd::ProcessShow(Request request) {
    Log::Info("CustomBannerAd ProcessShow");
    _isWaitLoading = false;
    if (IsWantedAsLastAsked() && State == AdState::Showing) co_return Log::Info("CustomBannerAd Already showing");

    // Load turns back while State is Loading, so an old state must not linger here.
    if (State == AdState::Showing || State == AdState::Loading) State = AdState::Initialized;
    request.size ? Load(request.position, *request.size) : Load(request.position, request.height);
    // Load either starts loading or has already set FailedToLoad, in which case this does not wait
    // for a call-back.
    co_await WaitUntil([this] { return State != AdState::Loading; });
    if (State == AdState::FailedToLoad) co_return;

    // The banner may have been hidden during the load, and then the finished view is thrown away.
    if (_isShowing && _bannerAdObject) {
        Log::Info("CustomBannerAd Show");
        _bannerAdObject->Show();
        State = AdState::Showing;
    } else {
        Log::Info("CustomBannerAd CancelShow");
        DestroyView();
    }
}

int CustomBannerAd::CalculateBannerWidth() {
    const int width = ToDensityIndependent(device::Phone::Current().screenWidthPixels);
    Trace(fmt::format("width: {}", width));
    Trace(fmt::format("dpi: {}", device::Phone::Current().dpi));
    return width;
}

int CustomBannerAd::CalculateBannerHeight() {
    Trace(fmt::format("dpi: {}", device::Phone::Current().dpi));
    const int screenHeight = ToDensityIndependent(device::Phone::Current().screenHeightPixels);
    // At 480 dpi, 2400 pixels make 800 units and a height of 50, while 2403 make 801 and a height
    // of 90.
    if (screenHeight <= 400) return 32;
    return screenHeight <= 800 ? 50 : 90;
}

void CustomBannerAd::Load(BannerAdPositionType positionType, int height) {
    const int width = CalculateBannerWidth();
    Log::Info("Load ({}, {})", width, height);
    Load(positionType, device::AdSize{width, height == DefaultHeight ? CalculateBannerHeight() : height});
}

void CustomBannerAd::Load(BannerAdPositionType positionType, device::AdSize adSize) {
    if (State == AdState::Loading) return Log::Info("Skip loading, BannerAd is already loading");
    const std::string& unitId = G::AdsSettings().AndroidAdmobBannerAdId;
    if (unitId.empty() || !AdmobHelper::MayRequest()) {
        State = AdState::FailedToLoad;
        return;
    }

    // Must come before State becomes Loading, because DestroyView sets it to Hide.
    DestroyView();
    State = AdState::Loading;
    // The position is recorded as asked, before Default is resolved, so that it can be compared
    // with m_last.
    m_current = {.position = positionType, .size = adSize};
    if (positionType == BannerAdPositionType::Default) positionType = DefaultAdPosition;
    const auto edge = positionType == BannerAdPositionType::Bottom ? BannerView::Edge::Bottom : BannerView::Edge::Top;
    // The listener is attached before Load starts, so no result can be missed.
    _bannerAdObject = BannerView::Create(unitId, adSize, edge, MakeListener());
    _bannerAdObject->Load(AdmobHelper::CheckRequest({}));
    Trace("Load");
}

device::AdListener CustomBannerAd::MakeListener() {
    device::AdListener listener = AdmobHelper::CommonListener(
        "BannerAd", AdsType::Banner, Place, [this] { TakeLoaded(); }, [this] { State = AdState::Initialized; });
    listener.onFailedToLoad = [this](const std::string& message) {
        // The message is known only now, so the wrapper is built here and called at once.
        AdmobHelper::OnMainThread("BannerAd OnAdFailedToLoad: " + message, [this] { State = AdState::FailedToLoad; })();
    };
    return listener;
}

void CustomBannerAd::TakeLoaded() {
    Trace("OnAdLoaded");
    State = AdState::Loaded;
    // The wish may have changed during the load. ForceHide also clears _isShowing, which makes the
    // waiting ProcessShow cancel instead of show.
    if (!G::Ads().BannerAdEnabled() || (!_isShowSingle && !IsNormalBannerWanted())) ForceHide();
}

}  // namespace zq
