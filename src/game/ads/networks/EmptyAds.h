#pragma once

#include "game/ads/BaseInterstitialAd.h"
#include "game/ads/BaseRewardAd.h"

// What serves where a kind of ad is switched off or does not exist: each show fails at once, without an event.

namespace zq {

class EmptyInterstitialAd final : public BaseInterstitialAd {
public:
    void Init() override { IsInitialized = true; }
    bool IsAvailable() const override { return true; }
    bool IsReady() const override { return true; }
    bool IsPlaying() const override { return false; }
    void Load(std::function<void()> /*completeAction*/) override {}
    Routine ProcessLoad(std::function<void()> /*completeAction*/) override { co_return; }
    /// Unlike `ProcessShow`, this does not answer.
    void Show(std::string /*place*/, CompleteAction /*completeAction*/) override {}
    Routine ProcessShow(std::string /*place*/, CompleteAction completeAction) override {
        if (completeAction) completeAction(false);
        co_return;
    }
};

class EmptyRewardAd final : public BaseRewardAd {
public:
    void Init() override { IsInitialized = true; }
    bool IsAvailable() const override { return false; }
    bool IsReady() const override { return true; }
    bool IsPlaying() const override { return false; }
    void Load() override {}
    Routine ProcessLoad() override { co_return; }
    Routine ProcessShow(RewardedAction rewardedAction, std::string /*place*/) override { co_return rewardedAction({}); }
};

}  // namespace zq
