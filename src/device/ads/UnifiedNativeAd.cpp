#include "device/ads/UnifiedNativeAd.h"

#include "engine/ui/controls/Control.h"

namespace zq::device {
namespace {

/// Every other one is for an app, and only those have a price, a store and a rating.
UnifiedNativeAd Placeholder(bool isForApp) {
    return {.images = {Texture::Load("device/ad_cover")},
            .icon = Texture::Load("device/ad_icon"),
            .choicesLogo = Texture::Load("device/ad_choices"),
            .headline = "Stand-in ad",
            .body = "On a phone, an ad would be here",
            .callToAction = "Learn more",
            .advertiser = "Nobody",
            .price = isForApp ? "Free" : "",
            .store = isForApp ? "App store" : "",
            .starRating = isForApp ? 4.5 : 0};
}

}  // namespace

void UnifiedNativeAd::Load(std::string unitId, AdRequest request, Loaded onLoaded, Failed onFailed) {
    const bool isForApp = AdNetworks::Current().LoadsOf(AdFormat::UnifiedNative) % 2 == 0;
    const auto ad = std::make_shared<UnifiedNativeAd>(Placeholder(isForApp));
    AdNetworks::Request(
        {AdFormat::UnifiedNative, std::move(unitId), std::move(request)},
        [ad, onLoaded = std::move(onLoaded), onFailed = std::move(onFailed)](bool isFilled) {
            AdNetworks::CallOffMainThread([=] { isFilled ? onLoaded(ad) : onFailed(AdNetworks::kNoFill); });
        });
}

bool UnifiedNativeAd::Register(SceneObject& element) const {
    const Ref<Control> control = element.Get<Control>();
    if (!control) return false;
    control->onClick.Clear();
    control->onClick.Add(control, AdNetworks::FollowAd);
    return true;
}

}  // namespace zq::device
