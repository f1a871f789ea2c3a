#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"

namespace zq {

class Label;
class Picture;

namespace device {
struct UnifiedNativeAd;
}

/// A view that draws unified native ads. A template may leave out any widget but `ViewObject`.
class AdmobNativeAdTarget : public Behaviour {
public:
    using NativeAd = std::shared_ptr<device::UnifiedNativeAd>;
    /// Hears whether the view has taken the ad. It may be empty.
    using ResultAction = std::function<void(bool)>;

    static void Describe(Schema<AdmobNativeAdTarget>& schema);

    Routine OnProcessNativeAdLoaded(NativeAd nativeAd, std::string place, ResultAction resultAction);

    /// What shows the ad. It is hidden while there is none.
    Ref<SceneObject> ViewObject;

protected:
    virtual void OnNativeAdLoaded(NativeAd nativeAd, std::string place, ResultAction resultAction);

    Ref<Picture> MainTexture;
    Ref<Picture> IconTexture;
    Ref<Picture> AdChoicesLogoTexture;
    Ref<Label> HeadlineLabel;
    Ref<Label> BodyLabel;
    Ref<Label> CallToActionLabel;
    Ref<Label> AdvertiserLabel;
    Ref<Label> PriceLabel;
    Ref<Label> StoreLabel;
    Ref<Label> StarRatingLabel;
};

}  // namespace zq
