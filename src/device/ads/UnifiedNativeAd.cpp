#include "device/ads/UnifiedNativeAd.h"

#include "device/services/Wording.h"
#include "engine/ui/controls/Control.h"

namespace zq::device {
namespace {

/// Every other one is for an app, and only those have a price, a store and a rating.
UnifiedNativeAd Placeholder(bool isForApp) {
    return {.images = {Texture::Load("device/ad_cover")},
            .icon = Texture::Load("device/ad_icon"),
            .choicesLogo = Texture::Load("device/ad_choices"),
            .headline = Wording::Of("모의 광고"),
            .body = Wording::Of("휴대폰이라면 여기에 광고가 나옵니다"),
            .callToAction = Wording::Of("자세히 보기"),
            .advertiser = Wording::Of("모의 광고주"),
            .price = isForApp ? Wording::Of("무료") : "",
            .store = isForApp ? Wording::Of("앱 스토어") : "",
            .starRating = isForApp ? 4.5 : 0};
}

}  // namespace

void UnifiedNativeAd::Load(std::string unitId, AdRequest request, Loaded onLoaded, Failed onFailed) {
    const bool isForApp = AdNetworks::Current().LoadsOf(AdFormat::UnifiedNative) % 2 == 0;
    AdNetworks::Request(
        {AdFormat::UnifiedNative, std::move(unitId), std::move(request)},
        [isForApp, onLoaded = std::move(onLoaded), onFailed = std::move(onFailed)](bool isFilled) {
            // Written when it arrives, so that it speaks the language of that moment.
            const auto ad = isFilled ? std::make_shared<UnifiedNativeAd>(Placeholder(isForApp)) : nullptr;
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
