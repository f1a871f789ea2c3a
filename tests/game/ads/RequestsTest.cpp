/*
 * Checks the exact request strings that ad events and the offer wall produce, with the test
 * playing the server through Hear and Reply. Each request is answered before the next is heard, so
 * both tests also fix the order of the traffic.
 */
#include "game/ads/AdEvents.h"
#include "game/ads/promotion/OfferWall.h"
#include "net/ScriptedTest.h"

namespace zq::test {
namespace {

using AdRequests = ScriptedTest;

TEST_F(AdRequests, VideosAreLoggedAtBothEndsAndOtherAdsOnlyWhenClicked) {
    G::Init();
    Raise(OnShowAd{AdsType::Banner, "unlogged", true});
    Raise(OnShowAd{AdsType::AdmobInterstitial, "unlogged", true});
    Raise(OnClickAd{AdsType::AdmobRewardVideo, "unlogged"});
    Raise(OnClickAd{AdsType::AdChoices, "unlogged"});
    Raise(OnShowAd{AdsType::AdmobRewardVideo, "a", false});
    Raise(OnRewardAd{AdsType::AdColonyRewardVideo, "b"});
    Raise(OnClickAd{AdsType::FacebookNative, "c"});
    Raise(OnClickAd{AdsType::AdmobNativeAd, "d"});

    // The first four events above must send nothing. Had one been logged, Hear would return its
    // "unlogged" entry here and break the first comparison.
    for (const std::string entry : {"movie_s|a", "movie_e|b", "band|c", "full|d"}) {
        EXPECT_EQ(Hear(), "pay_ad||" + entry + "|1");
        Reply("pay_ad||ok");
    }
}

TEST_F(AdRequests, AVersionThatComesTooLateIsNotTakenForTheList) {
    Net().SAVETEXT("OFFERWALL_VER", "old");
    std::optional<OfferWall::Offers> offers;
    const RoutineHandle refresh = Begin(OfferWall::Refresh(G::App(), true, offers));
    EXPECT_EQ(Hear(), "offerwall||ver");
    // The version reply is held back until the refresh has moved on, so it arrives while the list
    // is awaited and must be skipped.
    Rush(6);
    Reply("offerwall||ver|new");
    Rush(1);

    EXPECT_EQ(Hear(), "offerwall||list|google_qt");
    Reply("offerwall||list|1|t|a.game||a.png|");
    Finish(refresh);
    EXPECT_EQ(offers.value().at(0).productId, "a.game");
}

}  // namespace
}  // namespace zq::test
