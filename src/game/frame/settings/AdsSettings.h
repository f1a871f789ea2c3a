/*
 * Holds the ad settings as plain values, which Read takes from a stored object in one go. The
 * defaults here last only in an object made without Read, since Read sets every member.
 */
#pragma once

#include <string>

namespace zq {

class StoredObject;

/// `Default` keeps the last or the configured position.
enum class BannerAdPositionType { Default, Top, Bottom };

/// The identifiers and timings of the ad networks. Intervals are seconds. The Android values serve every platform.
struct AdsSettings {
    static AdsSettings Read(const StoredObject& stored);

    // The member has the same name as its type and hides it inside the struct, hence the `zq::`.
    // Read casts a stored integer to this enum, so 0 is Default, 1 is Top and 2 is Bottom, and
    // reordering the enum would change what stored data means.
    zq::BannerAdPositionType BannerAdPositionType = zq::BannerAdPositionType::Default;
    std::string AndroidAdmobAppId;
    std::string IosAdmobAppId;
    std::string AndroidAdmobBannerAdId;
    std::string IosAdmobBannerAdId;
    std::string AndroidAdmobInterstitialsAdId;
    std::string IosAdmobInterstitialsAdId;
    std::string AndroidAdmobRewardAdId;
    std::string IosAdmobRewardAdId;
    std::string AndroidAdmobNativeAdId;
    std::string IosAdmobNativeAdId;
    float AdmobNativeAdRefreshInterval = 0;
    float AdmobNativeAdFailRefreshInterval = 0;
    std::string AndroidFacebookNativeAdPlacementId;
    std::string IosFacebookNativeAdPlacementId;
    float FacebookNativeAdRefreshInterval = 0;
    float FacebookNativeAdFailRefreshInterval = 0;
    // A number of ads, unlike the intervals around it.
    int FacebookNativeAdCacheCount = 0;
    float FacebookNativeAdMaximumRefreshInterval = 0;
    std::string AppsFlyerDevKey;
    std::string AppsFlyerApiKey;
    std::string AndroidAdColonyAppId;
    std::string IosAdColonyAppId;
    std::string AndroidAdColonyInterstitialId;
    std::string IosAdColonyInterstitialId;
    std::string AndroidAdColonyRewardId;
    std::string IosAdColonyRewardId;
};

}  // namespace zq
