/*
 * Adapts a `CustomAdColonyAd` to the game's interstitial and reward interfaces. Both classes pass
 * questions about state on to the network, by zone for availability and by ad type for playing,
 * and keep no state but their initialized flag. They hold the facade and the network by reference,
 * so both must outlive them. The load routines request nothing and end at once.
 */
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/ads/networks/CustomAdColonyAd.h"

// `CustomAdColonyAd` behind the two contracts. Its plays run on `facade`, so that they end whatever becomes of the
// caller.

namespace zq {

class AdColonyInterstitialAd final : public BaseInterstitialAd {
public:
    AdColonyInterstitialAd(Behaviour& facade, CustomAdColonyAd& network) : m_facade(facade), m_network(network) {}

    void Init() override {
        // The flag belongs to this adapter, so a network shared by both classes has `Init` called
        // once by each.
        if (!std::exchange(IsInitialized, true)) m_network.Init();
    }
    bool IsAvailable() const override { return m_network.IsAvailable(m_network.InterstitialZoneId); }
    bool IsReady() const override { return m_network.IsReady(m_network.InterstitialZoneId); }
    bool IsPlaying() const override { return m_network.IsPlaying(AdsType::AdColonyInterstitial); }
    Routine ProcessLoad(std::function<void()> completeAction) override {
        // Called without any wait, so it does not mean that an ad is there; `IsAvailable` tells
        // that.
        if (completeAction) completeAction();
        co_return;
    }
    Routine ProcessShow(std::string place, CompleteAction completeAction) override {
        co_await m_facade.Start(m_network.ProcessPlayInterstitialAd(place, completeAction));
    }

private:
    Behaviour& m_facade;
    CustomAdColonyAd& m_network;
};

class AdColonyRewardAd final : public BaseRewardAd {
public:
    AdColonyRewardAd(Behaviour& facade, CustomAdColonyAd& network) : m_facade(facade), m_network(network) {}

    void Init() override {
        if (!std::exchange(IsInitialized, true)) m_network.Init();
    }
    bool IsAvailable() const override { return m_network.IsAvailable(m_network.RewardZoneId); }
    bool IsReady() const override { return m_network.IsReady(m_network.RewardZoneId); }
    bool IsPlaying() const override { return m_network.IsPlaying(AdsType::AdColonyRewardVideo); }
    void Load() override {}
    Routine ProcessLoad() override { co_return; }
    Routine ProcessShow(RewardedAction rewardedAction, std::string place) override {
        co_await m_facade.Start(m_network.ProcessPlayRewardAd(place, rewardedAction));
    }

private:
    Behaviour& m_facade;
    CustomAdColonyAd& m_network;
};

}  // namespace zq
