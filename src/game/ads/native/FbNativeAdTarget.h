#pragma once

#include <memory>
#include <string>

#include "device/ads/AudienceAd.h"
#include "engine/graphics/Texture.h"

namespace zq {

/// A loaded native ad. Its network handle and its pictures are released with it.
struct FbNativeAdInfo {
    std::shared_ptr<device::AudienceAd> NativeAd;
    std::string Title;
    std::string Subtitle;
    std::string SocialContext;
    std::string ButtonLabel;
    /// Unscaled time at which its load began.
    double LoadTime = 0;
    TexturePtr IconTexture;
    TexturePtr CoverTexture;
    TexturePtr AdChoicesTexture;
    std::string AdChoicesLink;
    std::function<void()> AdChoicesAction;
};

/// A view that draws native ads. `FbNativeAdObject` hands it each new ad, whole and then piece by piece.
class FbNativeAdTarget : public device::AudienceAdView {
public:
    virtual void OnInfoChanged(const FbNativeAdInfo& /*info*/) {}
    virtual void OnTitleChanged(const std::string& /*text*/) {}
    virtual void OnSubtitleChanged(const std::string& /*text*/) {}
    virtual void OnSocialContextChanged(const std::string& /*text*/) {}
    virtual void OnButtonLabelChanged(const std::string& /*text*/) {}
    // NOLINTBEGIN(performance-unnecessary-value-param): by value, for the views that keep them.
    virtual void OnIconTextureChanged(TexturePtr /*texture*/) {}
    virtual void OnCoverTextureChanged(TexturePtr /*texture*/) {}
    virtual void OnAdChoicesTextureChanged(TexturePtr /*texture*/) {}
    virtual void OnAdChoicesLinkChanged(const std::string& /*link*/) {}
    virtual void OnAdChoicesActionChanged(std::function<void()> /*action*/) {}
    // NOLINTEND(performance-unnecessary-value-param)

    /// What shows the ad. It is hidden while there is none.
    Ref<SceneObject> ViewObject;
};

}  // namespace zq
