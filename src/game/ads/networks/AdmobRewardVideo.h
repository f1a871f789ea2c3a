#pragma once

#include "device/ads/FullScreenAd.h"
#include "game/ads/BaseRewardAd.h"

namespace zq {

/// The states of a reward video, which `AdmobRewardAd` and `TestRewardAd` share.
class AdmobRewardVideo : public BaseRewardAd {
public:
    enum class AdState { None, Initialized, Loading, FailedToLoad, Loaded, Showing, Shown, Rewarded };

    void Init() final;
    bool IsAvailable() const final { return State == AdState::Loaded; }
    bool IsReady() const final { return State == AdState::FailedToLoad || State == AdState::Loaded; }
    bool IsPlaying() const final { return State == AdState::Showing; }
    void Load() final;
    Routine ProcessLoad() final;
    Routine ProcessShow(RewardedAction rewardedAction, std::string place) final;

    AdState State = AdState::None;
    std::string Place;

private:
    virtual void OnInit() {}
    virtual void OnClosed() {}
    virtual std::string AdUnitId() const = 0;
    virtual bool MayRequest() const = 0;

    device::AdListener MakeListener();
    void TakeReward();
    void TakeClose();
    void Answer(RewardAdResult result);

    /// Set while a caller waits for the video on screen.
    RewardedAction _rewardedAction;
    device::FullScreenAd _rewardVideoAdObject{device::AdFormat::RewardVideo, MakeListener()};
};

}  // namespace zq
