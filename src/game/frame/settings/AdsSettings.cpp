/*
 * Fills the ad settings from a stored object whose values are found by position. The numbers
 * belong to the stored layout and not to the order of the struct: the AdMob native values sit at
 * 23 to 26, yet are listed before the Facebook ones, which begin at 9.
 */
#include "game/frame/settings/AdsSettings.h"

#include "game/frame/settings/StoredObject.h"

namespace zq {

// Designated initializers must follow the order in which the members are declared. When a member
// moves in the struct, its line moves here too, but its number stays: AndroidAdmobNativeAdId comes
// straight after position 8 and still reads 23.
AdsSettings AdsSettings::Read(const StoredObject& stored) {
    return {
        .BannerAdPositionType = static_cast<zq::BannerAdPositionType>(stored.Int(0)),
        .AndroidAdmobAppId = stored.Text(1),
        .IosAdmobAppId = stored.Text(2),
        .AndroidAdmobBannerAdId = stored.Text(3),
        .IosAdmobBannerAdId = stored.Text(4),
        .AndroidAdmobInterstitialsAdId = stored.Text(5),
        .IosAdmobInterstitialsAdId = stored.Text(6),
        .AndroidAdmobRewardAdId = stored.Text(7),
        .IosAdmobRewardAdId = stored.Text(8),
        .AndroidAdmobNativeAdId = stored.Text(23),
        .IosAdmobNativeAdId = stored.Text(24),
        .AdmobNativeAdRefreshInterval = stored.Float(25),
        .AdmobNativeAdFailRefreshInterval = stored.Float(26),
        .AndroidFacebookNativeAdPlacementId = stored.Text(9),
        .IosFacebookNativeAdPlacementId = stored.Text(10),
        .FacebookNativeAdRefreshInterval = stored.Float(11),
        .FacebookNativeAdFailRefreshInterval = stored.Float(12),
        .FacebookNativeAdCacheCount = stored.Int(13),
        .FacebookNativeAdMaximumRefreshInterval = stored.Float(14),
        .AppsFlyerDevKey = stored.Text(15),
        .AppsFlyerApiKey = stored.Text(16),
        .AndroidAdColonyAppId = stored.Text(17),
        .IosAdColonyAppId = stored.Text(18),
        .AndroidAdColonyInterstitialId = stored.Text(19),
        .IosAdColonyInterstitialId = stored.Text(20),
        .AndroidAdColonyRewardId = stored.Text(21),
        .IosAdColonyRewardId = stored.Text(22),
    };
}

}  // namespace zq
