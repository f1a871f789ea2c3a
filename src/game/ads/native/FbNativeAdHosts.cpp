/*
 * Hands the cover view on the same object to an `FbNativeAdObject` at the start, under the place
 * name of the field and with the refresh interval of the settings. `FbNativeAdBanner` also enables
 * the usual banner, and disables it when destroyed.
 */
#include "game/ads/native/FbNativeAdHosts.h"

#include "engine/scene/Schema.h"
#include "game/ads/AdsManager.h"
#include "game/ads/CustomBannerAd.h"
#include "game/ads/native/FbNativeAdObject.h"
#include "game/ads/native/FbNativeAdViews.h"
#include "game/frame/G.h"

namespace zq {

ZQ_BEHAVIOUR(FbNativeAdBanner);
ZQ_BEHAVIOUR(FbNativeAdCover);

void FbNativeAdBanner::Describe(Schema<FbNativeAdBanner>& schema) {
    schema.Field(ZQ_MEMBER(m_BannerName));
}

void FbNativeAdBanner::OnStart() {
    FbNativeAdObject::Attach(Get<FbNativeAdCoverNgui>(), true, m_BannerName);
    G::Ads().BannerAd()->SetEnable(true);
}

void FbNativeAdBanner::OnDestroy() {
    // The banner may be gone before this object is, hence the test.
    if (const Ref<CustomBannerAd> banner = CustomBannerAd::Current()) banner->SetEnable(false);
}

void FbNativeAdCover::Describe(Schema<FbNativeAdCover>& schema) {
    schema.Field(ZQ_MEMBER(BannerName));
}

void FbNativeAdCover::OnStart() {
    FbNativeAdObject::Attach(Get<FbNativeAdCoverNgui>(), true, BannerName);
}

}  // namespace zq
