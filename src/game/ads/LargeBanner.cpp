/*
 * Forwards requests for a medium rectangle to the current CustomBannerAd's single mode, at the
 * default height and the chosen edge; each call is a no-op while there is no such banner.
 */
#include "game/ads/LargeBanner.h"

#include "game/ads/CustomBannerAd.h"

namespace zq::LargeBanner {
namespace {

void Show(BannerAdPositionType position) {
    if (const Ref<CustomBannerAd> banner = CustomBannerAd::Current()) {
        banner->ShowSingle(position, CustomBannerAd::DefaultHeight, device::kMediumRectangle);
    }
}

}  // namespace

void ShowAtTop() {
    Show(BannerAdPositionType::Top);
}

void ShowAtBottom() {
    Show(BannerAdPositionType::Bottom);
}

void Hide() {
    if (const Ref<CustomBannerAd> banner = CustomBannerAd::Current()) banner->HideSingle();
}

}  // namespace zq::LargeBanner
