/*
 * Plays AdMob reward videos and answers each play at most once, with a reward or a cancellation.
 * `ProcessShow` loads if needed, stores the caller's action and shows the ad; the listener's
 * callbacks then move `State` and pass the result to that action through `Answer`. A stored action
 * also marks the ad as taken, which turns other callers away. Subclasses supply the unit id, the
 * permission and the hook `OnInit`.
 */
#include "game/ads/networks/AdmobRewardVideo.h"

#include "base/Log.h"
#include "game/ads/AdEvents.h"
#include "game/ads/AdmobHelper.h"

namespace zq {
namespace {

constexpr AdsType kType = AdsType::AdmobRewardVideo;

}  // namespace

void AdmobRewardVideo::Init() {
    if (std::exchange(IsInitialized, true)) return;
    OnInit();
    State = AdState::Initialized;
}

device::AdListener AdmobRewardVideo::MakeListener() {
    device::AdListener listener = AdmobHelper::CommonListener(
        "RewardVideoAd", kType, Place, [this] { State = AdState::Loaded; }, [this] { TakeClose(); });
    // Wrapped anew for each failure, because the message is part of the text handed over.
    listener.onFailedToLoad = [this](const std::string& message) {
        AdmobHelper::OnMainThread("RewardVideoAd OnAdFailedToLoad: " + message,
                                  [this] { State = AdState::FailedToLoad; })();
    };
    listener.onStarted = [] { Log::Info("RewardVideoAd OnAdStarted"); };
    listener.onRewarded = AdmobHelper::OnMainThread("RewardVideoAd OnAdRewarded", [this] { TakeReward(); });
    return listener;
}

void AdmobRewardVideo::Load() {
    if (State == AdState::Loading || State == AdState::Loaded) return;
    const bool canLoad = !AdUnitId().empty() && MayRequest();
    State = canLoad ? AdState::Loading : AdState::FailedToLoad;
    if (canLoad) _rewardVideoAdObject.Load(AdUnitId(), AdmobHelper::CheckRequest({}));
}

Routine AdmobRewardVideo::ProcessLoad() {
    Load();
    co_await WaitUntil([this] { return IsReady(); });
}

Routine AdmobRewardVideo::ProcessShow(RewardedAction rewardedAction, std::string place) {
    // `Load` does not hold back in the Showing state, so it is not called while an action is
    // stored.
    if (!_rewardedAction) Load();
    // Another caller that was waiting for the same load may get the ad first.
    co_await WaitUntil([this] { return IsReady() || _rewardedAction; });
    // This caller came second and gets a default result; the ad stays with the first.
    if (_rewardedAction) co_return rewardedAction({});
    if (State == AdState::FailedToLoad) {
        rewardedAction({});
        co_return Raise(OnShowAd{kType, place, false});
    }

    _rewardedAction = std::move(rewardedAction);
    Place = std::move(place);
    // Before it covers the game, which then hears its pause.
    State = AdState::Showing;
    _rewardVideoAdObject.Show();
    co_await WaitUntil([this] { return !IsPlaying(); });
}

void AdmobRewardVideo::TakeReward() {
    State = AdState::Rewarded;
    Answer({.IsSuccess = true});
    Raise(OnRewardAd{kType, Place});
}

void AdmobRewardVideo::TakeClose() {
    if (State != AdState::Rewarded) State = AdState::Shown;
    // After a reward the action is already gone, so the cancellation reaches a caller only if no
    // reward came.
    Answer({.IsUserCancelled = true});
    OnClosed();
}

void AdmobRewardVideo::Answer(RewardAdResult result) {
    // Taken out before the call, so that a later answer finds nothing left to call.
    if (const RewardedAction action = std::exchange(_rewardedAction, {})) action(result);
}

}  // namespace zq
