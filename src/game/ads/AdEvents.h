#pragma once

#include <string>

// The ad layer's events on the bus. A place is a free text, chosen by whoever asked for the ad.

namespace zq {

enum class AdsType {
    Banner = 0,
    FacebookNative = 1,
    AdmobNativeAd = 2,
    AdmobInterstitial = 3,
    AdmobRewardVideo = 4,
    AdChoices = 5,
    AdColonyInterstitial = 6,
    AdColonyRewardVideo = 7,
};

std::string ToString(AdsType type);

/// An ad came on screen, or none was found to show.
struct OnShowAd {
    AdsType Type;
    std::string Place;
    bool IsFilled;
};

struct OnRewardAd {
    AdsType Type;
    std::string Place;
};

struct OnClickAd {
    AdsType Type;
    std::string Place;
};

// A switch was set, perhaps to the value that it had.
struct OnBannerAdStateChanged {};
struct OnInterstitialAdStateChanged {};
struct OnAdmobNativeAdStateChanged {};
struct OnFacebookNativeAdStateChanged {};

void Raise(const OnShowAd& event);
void Raise(const OnRewardAd& event);
void Raise(const OnClickAd& event);

}  // namespace zq
