/*
 * Draws a native ad into the view's widgets and registers the filled ones with the ad.
 * OnNativeAdLoaded moves the work to the main thread, stores the ad and its place, and lets Fill
 * go through the widgets; Fill's result becomes the answer to the waiting caller. Widgets whose
 * clicks are to be reported also get a click checker that carries the place.
 */
#include "game/ads/native/AdmobNativeAdTargetNgui.h"

#include "base/Log.h"
#include "device/ads/UnifiedNativeAd.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Picture.h"
#include "game/ads/native/AdmobNativeClickChecker.h"
#include "game/frame/ApplicationObject.h"

namespace zq {

ZQ_BEHAVIOUR(AdmobNativeAdTargetNgui);

void AdmobNativeAdTargetNgui::Describe(Schema<AdmobNativeAdTargetNgui>& schema) {
    schema.Inherit<AdmobNativeAdTarget>();
}

void AdmobNativeAdTargetNgui::OnNativeAdLoaded(NativeAd nativeAd, std::string place, ResultAction resultAction) {
    // The ad, place and action are captured by value, as the work may run after this call has
    // returned. m_ad and _place must be set before Fill, whose helpers read them.
    ApplicationObject::ExecuteOnMainThread(Handler(this, [=, this] {
        m_ad = nativeAd;
        _place = place;
        const bool isTaken = Fill();
        if (resultAction) resultAction(isTaken);
    }));
}

bool AdmobNativeAdTargetNgui::Fill() {
    using enum Clicks;
    ShowMainImage();
    // The && chain stops at the first refusal, so later widgets keep their former content. The
    // main image and the rating have no say in the result.
    const bool isTaken = ShowPicture(IconTexture, "IconTexture", m_ad->icon, Reported) &&
                         ShowPicture(AdChoicesLogoTexture, "AdChoicesLogoTexture", m_ad->choicesLogo, Unreported) &&
                         ShowText(HeadlineLabel, "HeadlineLabel", m_ad->headline, Reported) &&
                         ShowText(BodyLabel, "BodyLabel", m_ad->body, Unreported) &&
                         ShowText(CallToActionLabel, "CallToActionLabel", m_ad->callToAction, Reported) &&
                         ShowText(AdvertiserLabel, "AdvertiserLabel", m_ad->advertiser, Reported) &&
                         ShowText(PriceLabel, "PriceLabel", m_ad->price, Reported) &&
                         ShowText(StoreLabel, "StoreLabel", m_ad->store, Reported);
    if (isTaken) ShowRating();
    return isTaken;
}

void AdmobNativeAdTargetNgui::ShowMainImage() const {
    if (!MainTexture) return;
    const TexturePtr image = m_ad->images.empty() ? nullptr : m_ad->images.front();
    if (image) {
        Log::Info("AdmobNativeAdObject: NativeAd Image Count: {}", m_ad->images.size());
        // The casts keep the fraction: a 300 by 200 image gives 1.5, not 1, so a widget 200 high
        // becomes 300 wide.
        const float aspectRatio = static_cast<float>(image->Width()) / static_cast<float>(image->Height());
        MainTexture->SetWidth(MainTexture->Height() * aspectRatio);
    }
    // Called without an image too, so that the previous ad's picture is cleared.
    ShowPicture(MainTexture, "MainTexture", image, Clicks::Reported);
}

bool AdmobNativeAdTargetNgui::ShowPicture(Ref<Picture> picture, std::string_view name, const TexturePtr& image,
                                          Clicks clicks) const {
    // A widget that the template leaves out counts as success, or the ad would be refused for it.
    if (!picture) return true;
    picture->SetImage(image);
    if (!image) {
        Log::Info("AdmobNativeAdObject: {} is null", name);
        return true;
    }
    Log::Info("AdmobNativeAdObject: {} Width: {}, Height: {}", name, image->Width(), image->Height());
    return Register(picture->Object(), name, clicks);
}

bool AdmobNativeAdTargetNgui::ShowText(Ref<Label> label, std::string_view name, const std::string& text,
                                       Clicks clicks) const {
    if (!label) return true;
    label->SetText(text);
    // The label is emptied if need be, but an element without text is neither registered nor a
    // reason to refuse the ad.
    return text.empty() || Register(label->Object(), name, clicks);
}

void AdmobNativeAdTargetNgui::ShowRating() const {
    if (!StarRatingLabel) return;
    // A rating of 4.46 reads "4.5"; zero or less leaves the label blank and without a click
    // checker. This label is not registered with the ad.
    StarRatingLabel->SetText(m_ad->starRating > 0 ? fmt::format("{:.1f}", m_ad->starRating) : "");
    if (m_ad->starRating > 0) AttachClickChecker(StarRatingLabel->Object());
}

bool AdmobNativeAdTargetNgui::Register(SceneObject& element, std::string_view name, Clicks clicks) const {
    if (!m_ad->Register(element)) {
        Log::Error("NativeAd {} Register Failed", name);
        return false;
    }
    if (clicks == Clicks::Reported) AttachClickChecker(element);
    return true;
}

void AdmobNativeAdTargetNgui::AttachClickChecker(SceneObject& element) const {
    // The same widgets serve one ad after another. Reusing the checker keeps a single click from
    // being reported several times, and the place is brought up to date.
    const Ref<AdmobNativeClickChecker> attached = element.Get<AdmobNativeClickChecker>();
    (attached ? attached : element.Add<AdmobNativeClickChecker>())->SetPlace(_place);
}

}  // namespace zq
