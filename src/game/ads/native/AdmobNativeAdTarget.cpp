/*
 * Lets a coroutine wait for a view to take an ad, although the view answers through a callback.
 * OnProcessNativeAdLoaded calls the virtual OnNativeAdLoaded, sleeps until the answer arrives and
 * then passes it on.
 */
#include "game/ads/native/AdmobNativeAdTarget.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Picture.h"
#include "game/platform/Pending.h"

namespace zq {

ZQ_BEHAVIOUR(AdmobNativeAdTarget);

void AdmobNativeAdTarget::Describe(Schema<AdmobNativeAdTarget>& schema) {
    schema.Field(ZQ_MEMBER(ViewObject));
    schema.Field(ZQ_MEMBER(MainTexture));
    schema.Field(ZQ_MEMBER(IconTexture));
    schema.Field(ZQ_MEMBER(AdChoicesLogoTexture));
    schema.Field(ZQ_MEMBER(HeadlineLabel));
    schema.Field(ZQ_MEMBER(BodyLabel));
    schema.Field(ZQ_MEMBER(CallToActionLabel));
    schema.Field(ZQ_MEMBER(AdvertiserLabel));
    schema.Field(ZQ_MEMBER(PriceLabel));
    schema.Field(ZQ_MEMBER(StoreLabel));
    schema.Field(ZQ_MEMBER(StarRatingLabel));
}

Routine AdmobNativeAdTarget::OnProcessNativeAdLoaded(NativeAd nativeAd, std::string place, ResultAction resultAction) {
    const Pending<bool> isTaken;
    // An override must call the action it gets, at once or later; if it never does, the wait below
    // does not end and the caller's refresh stays running.
    OnNativeAdLoaded(std::move(nativeAd), std::move(place), isTaken);
    co_await isTaken.Arrival();
    if (resultAction) resultAction(*isTaken.Get());
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): by value, for the views that keep them.
void AdmobNativeAdTarget::OnNativeAdLoaded(NativeAd /*nativeAd*/, std::string /*place*/, ResultAction resultAction) {
    // The base class accepts every ad without drawing it.
    if (resultAction) resultAction(true);
}

}  // namespace zq
