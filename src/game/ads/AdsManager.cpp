#include "game/ads/AdsManager.h"

#include "game/ads/CustomBannerAd.h"

namespace zq {

void AdsManager::Init() {
    m_bannerAd = Object().Add<CustomBannerAd>();
}

}  // namespace zq
