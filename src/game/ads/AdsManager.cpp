#include "game/ads/AdsManager.h"

#include "game/ads/CustomBannerAd.h"
#include "game/net/Net_ST.h"

namespace zq {

void AdsManager::Init() {
    m_bannerAd = Object().Add<CustomBannerAd>();
}

void AdsManager::SetBannerAdEnabled(bool isEnabled) {
    Net_ST::I().SAVETEXT("BannerEnabled", isEnabled ? "True" : "False");
}

void AdsManager::SetInterstitialAdEnabled(bool isEnabled) {
    Net_ST::I().SAVETEXT("InterstitialEnabled", isEnabled ? "True" : "False");
}

}  // namespace zq
