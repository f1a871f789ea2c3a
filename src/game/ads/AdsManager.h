#pragma once

#include <memory>
#include <optional>

#include "engine/scene/Behaviour.h"
#include "game/ads/BaseInterstitialAd.h"
#include "game/ads/BaseRewardAd.h"
#include "game/net/NetEventReceiver.h"

namespace zq {

class CustomAdColonyAd;
class CustomBannerAd;
class CustomFbNativeAd;
struct OnClickAd;
struct OnRewardAd;
struct OnShowAd;

/// The way to every ad, reached as `G::Ads()`. It owns the ad objects that suit the edition, carries their routines
/// across scenes, keeps the four switches, and reports ads to the server.
///
/// After `Init` none of the objects is null: a kind of ad that is off or does not exist fails every show at once.
class AdsManager : public Behaviour, public NetEventReceiver {
public:
    AdsManager();
    ~AdsManager() override;

    void Init();

    Ref<CustomBannerAd> BannerAd() const { return m_bannerAd; }
    /// Changes with the interstitial switch.
    BaseInterstitialAd* InterstitialAd() const { return m_interstitialAd; }
    BaseRewardAd* RewardAd() const { return m_rewardAd.get(); }
    CustomFbNativeAd* FbNativeAd() const { return m_fbNativeAd.get(); }
    CustomAdColonyAd* AdColonyAd() const { return m_adColonyAd.get(); }

    // Each setter stores its value and raises its event, also when nothing changes.
    bool BannerAdEnabled() const;
    void SetBannerAdEnabled(bool isEnabled);
    bool InterstitialAdEnabled() const { return _interstitialAdEnabled.Get(); }
    void SetInterstitialAdEnabled(bool isEnabled);
    bool AdmobNativeAdEnabled() const;
    void SetAdmobNativeAdEnabled(bool isEnabled);
    bool FacebookNativeAdEnabled() const { return _facebookNativeAdEnabled.Get(); }
    void SetFacebookNativeAdEnabled(bool isEnabled);

    void Event(MSG_TYPE /*type*/, MSG_paser& /*reply*/) override {}

private:
    /// On by default, and read from the store once.
    struct Switch {
        bool Get() const;
        void Set(bool isOn);

        const char* key;
        mutable std::optional<bool> cached;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool isPaused) override;

    void InitNetworks();
    void SetInterstitial();
    static Routine ProcessLoadFacebookAdSettings();

    void LogShow(const OnShowAd& event);
    void LogReward(const OnRewardAd& event);
    void LogClick(const OnClickAd& event);

    Ref<CustomBannerAd> m_bannerAd;
    std::unique_ptr<CustomFbNativeAd> m_fbNativeAd;
    std::unique_ptr<CustomAdColonyAd> m_adColonyAd;
    std::unique_ptr<BaseRewardAd> m_rewardAd;
    std::unique_ptr<BaseInterstitialAd> _emptyInterstitialAd;
    std::unique_ptr<BaseInterstitialAd> _targetInterstitialAd;
    BaseInterstitialAd* m_interstitialAd = nullptr;

    Switch _bannerAdEnabled{"BannerEnabled"};
    Switch _interstitialAdEnabled{"InterstitialEnabled"};
    Switch _admobNativeAdEnabled{"AdmobNativeAdEnabled"};
    Switch _facebookNativeAdEnabled{"FacebookNativeAdEnabled"};
};

}  // namespace zq
