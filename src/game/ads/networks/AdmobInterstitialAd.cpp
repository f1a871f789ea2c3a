/*
 * Takes one AdMob interstitial through a cycle of loading, showing and loading again. `State` ties
 * the parts together: the listener's callbacks change it, and the routines wait for those changes.
 * `ProcessShow` goes through `ProcessLoad` first, and closing the ad starts the next load.
 */
#include "game/ads/networks/AdmobInterstitialAd.h"

#include "game/ads/AdEvents.h"
#include "game/ads/AdmobHelper.h"
#include "game/frame/G.h"
#include "game/frame/settings/AdsSettings.h"

namespace zq {
namespace {

constexpr AdsType kType = AdsType::AdmobInterstitial;

}  // namespace

void AdmobInterstitialAd::Init() {
    if (std::exchange(IsInitialized, true)) return;
    LoadInternal();
    State = AdState::Initialized;
}

Routine AdmobInterstitialAd::ProcessLoad(std::function<void()> completeAction) {
    LoadInternal();
    // A failed load ends the wait as well, so the action does not prove that there is an ad;
    // `IsAvailable` does.
    co_await WaitUntil([this] { return IsReady(); });
    if (completeAction) completeAction();
}

void AdmobInterstitialAd::LoadInternal() {
    if (State == AdState::Loading || State == AdState::Loaded || State == AdState::Showing) return;
    const std::string& unitId = G::AdsSettings().AndroidAdmobInterstitialsAdId;
    // The ad object is made once and then kept. If a check fails there is none, the state becomes
    // FailedToLoad, and a later call tries again.
    if (!_interstitialAdObject && !unitId.empty() && AdmobHelper::MayRequest()) {
        _interstitialAdObject.emplace(device::AdFormat::Interstitial, MakeListener());
    }
    // Set before `Load`, so that it cannot overwrite the state a callback brings.
    State = _interstitialAdObject ? AdState::Loading : AdState::FailedToLoad;
    if (_interstitialAdObject) _interstitialAdObject->Load(unitId, AdmobHelper::CheckRequest({}));
}

device::AdListener AdmobInterstitialAd::MakeListener() {
    device::AdListener listener = AdmobHelper::CommonListener(
        "InterstitialAd", kType, Place, [this] { State = AdState::Loaded; }, [this] { TakeClose(); });
    listener.onFailedToLoad = [fail = AdmobHelper::OnMainThread("InterstitialAd OnAdFailedToLoad", [this] {
                                   State = AdState::FailedToLoad;
                               })](const std::string& /*message*/) { fail(); };
    return listener;
}

void AdmobInterstitialAd::TakeClose() {
    // Has to come first: `LoadInternal` returns at once while the state is Showing, and
    // `ProcessShow` would go on waiting.
    State = AdState::Shown;
    LoadInternal();
}

Routine AdmobInterstitialAd::ProcessShow(std::string place, CompleteAction completeAction) {
    co_await ProcessLoad({});
    const bool isFilled = IsAvailable();
    if (isFilled) {
        State = AdState::Showing;
        Place = std::move(place);
        _interstitialAdObject.value().Show();
        co_await WaitUntil([this] { return !IsPlaying(); });
    } else {
        Raise(OnShowAd{kType, place, false});
    }
    if (completeAction) completeAction(isFilled);
}

}  // namespace zq
