#pragma once

#include "engine/graphics/Texture.h"
#include "game/ads/native/AdmobNativeAdTarget.h"

namespace zq {

/// Fills the view's widgets and registers them with the ad, for which each needs a control.
class AdmobNativeAdTargetNgui final : public AdmobNativeAdTarget {
public:
    static void Describe(Schema<AdmobNativeAdTargetNgui>& schema);

    void AttachClickChecker(SceneObject& element) const;

private:
    enum class Clicks { Reported, Unreported };

    void OnNativeAdLoaded(NativeAd nativeAd, std::string place, ResultAction resultAction) override;

    // These stop, and answer false, at the first widget that the ad refuses.
    bool Fill();
    bool ShowPicture(Ref<Picture> picture, std::string_view name, const TexturePtr& image, Clicks clicks) const;
    bool ShowText(Ref<Label> label, std::string_view name, const std::string& text, Clicks clicks) const;
    bool Register(SceneObject& element, std::string_view name, Clicks clicks) const;

    void ShowMainImage() const;
    void ShowRating() const;

    NativeAd m_ad;
    std::string _place;
};

}  // namespace zq
