#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/ads/AdNetworks.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/SceneObject.h"

namespace zq::device {

/// A native ad that comes with its pictures. Whatever it lacks is null, empty or 0.
struct UnifiedNativeAd {
    using Loaded = std::function<void(std::shared_ptr<UnifiedNativeAd>)>;
    using Failed = std::function<void(const std::string& message)>;

    /// One of the two is called, off the main thread.
    static void Load(std::string unitId, AdRequest request, Loaded onLoaded, Failed onFailed);

    /// Makes a click on the object follow the ad. An object without a control is refused.
    bool Register(SceneObject& element) const;

    std::vector<TexturePtr> images;
    TexturePtr icon;
    TexturePtr choicesLogo;
    std::string headline;
    std::string body;
    std::string callToAction;
    std::string advertiser;
    std::string price;
    std::string store;
    double starRating = 0;
};

}  // namespace zq::device
