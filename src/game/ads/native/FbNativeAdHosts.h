#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

// Each starts the native ads of the `FbNativeAdCoverNgui` on its object, as the banner kind.

namespace zq {

inline constexpr const char* kDefaultNativeAdPlace = "페이스북 커버 테스트";

/// For as long as it exists, the usual banner shows whenever there is no native ad.
class FbNativeAdBanner : public Behaviour {
public:
    static void Describe(Schema<FbNativeAdBanner>& schema);

private:
    void OnStart() override;
    void OnDestroy() override;

    std::string m_BannerName = kDefaultNativeAdPlace;
};

class FbNativeAdCover : public Behaviour {
public:
    static void Describe(Schema<FbNativeAdCover>& schema);

private:
    void OnStart() override;

    std::string BannerName = kDefaultNativeAdPlace;
};

}  // namespace zq
