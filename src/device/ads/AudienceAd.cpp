/*
 * Loads a native ad with fixed Korean texts and reports its impression once a registered view
 * really shows it. A routine on the view waits for that, while clicks come through the view's
 * button. Everything that waits holds the ad weakly, so releasing the ad ends its call-backs.
 */
#include "device/ads/AudienceAd.h"

#include "device/ads/AdNetworks.h"
#include "device/network/Network.h"
#include "device/services/Wording.h"
#include "engine/graphics/Camera.h"

namespace zq::device {
namespace {

constexpr float kLeastAlpha = 0.9F;
constexpr float kLeastSize = 20;
constexpr float kMostTilt = 45;

std::string HostPicture(const std::string& name) {
    // The ending ".invalid" is reserved and never resolves, so the address cannot reach a real
    // server.
    std::string url = "https://ads.stand-in.invalid/" + name + ".png";
    Network::Host(url, "textures/device/ad_" + name + ".png");
    return url;
}

AudienceAd::Content Placeholder() {
    return {"모의 광고",
            "모의 네이티브 광고",
            "휴대폰이라면 여기에 광고가 나옵니다",
            "자세히 보기",
            HostPicture("icon"),
            HostPicture("cover"),
            HostPicture("choices"),
            "https://example.com/ads"};
}

bool IsViewable(const AudienceAdView& view) {
    // The average of two opposite corners is the centre, so a view may be partly off the screen
    // and still count.
    const Vec2 middle = Camera::WorldToScreen(Vec2(view.GetBottomLeft() + view.GetTopRight()) / 2.0F);
    return std::min(view.GetWidth(), view.GetHeight()) >= kLeastSize && view.GetScreenSize().Contains(middle) &&
           std::abs(std::remainder(view.GetRotation().z, 360.0F)) <= kMostTilt && view.CheckAlpha(kLeastAlpha);
}

}  // namespace

void AudienceAd::RegisterForImpressions(AudienceAdView& view) {
    view.OnButtonActionChanged([weak = weak_from_this()] {
        if (const auto ad = weak.lock()) {
            ad->m_listener.onClicked();
            AdNetworks::FollowAd();
        }
    });
    view.Start(AwaitImpression(weak_from_this(), view));
}

Routine AudienceAd::AwaitImpression(std::weak_ptr<AudienceAd> ad, Ref<AudienceAdView> view) {
    // Also wakes when the ad is released, or the routine would wait for it in vain. A view may be
    // registered before the ad has loaded, as an empty title keeps it waiting.
    co_await WaitUntil([&] { return ad.expired() || (!ad.lock()->m_content.title.empty() && IsViewable(*view)); });
    if (ad.expired()) co_return;
    // Reached at most once for each registration, since the routine ends here.
    ++AdNetworks::Current().impressions;
    ad.lock()->m_listener.onImpression();
}

AudienceAd::Content AudienceAd::Get() const {
    // Translates a copy, so `m_content` stays Korean and can be translated again after a change of
    // language.
    Content content = m_content;
    for (std::string* text : {&content.title, &content.subtitle, &content.socialContext, &content.callToAction})
        *text = Wording::Of(*text);
    return content;
}

void AudienceAd::Load() {
    AdNetworks::Request({AdFormat::AudienceNative, m_placementId}, [weak = weak_from_this()](bool isFilled) {
        const auto ad = weak.lock();
        if (!ad) return;
        if (!isFilled) return ad->m_listener.onFailed(AdNetworks::kNoFill);
        // Filled in before `onLoaded`, which may call `Get` at once.
        ad->m_content = Placeholder();
        ad->m_listener.onLoaded();
    });
}

}  // namespace zq::device
