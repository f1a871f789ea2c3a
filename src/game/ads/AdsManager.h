#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class CustomBannerAd;

/// Owns the build's ad objects. The one instance is `G::Ads()`.
class AdsManager : public Behaviour {
public:
    void Init();

    void SetBannerAdEnabled(bool isEnabled);
    void SetInterstitialAdEnabled(bool isEnabled);

    Ref<CustomBannerAd> BannerAd() const { return m_bannerAd; }

private:
    Ref<CustomBannerAd> m_bannerAd;
};

}  // namespace zq
