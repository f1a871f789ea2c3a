/*
 * Checks that full-screen videos and interstitials give each caller one answer and announce the
 * matching events. The Show helpers start an ad without waiting, its callback adds a word to
 * answers, and Answers lets a video's length pass before it hands the words over. Tests that read
 * answers directly therefore demand a reply without delay. Options, and the outcomes of start-up
 * loads, have to be set before StartServices.
 */
#include "ads/AdsTest.h"
#include "engine/ui/widgets/Panel.h"
#include "game/ads/AdmobHelper.h"
#include "game/ads/networks/TestRewardAd.h"
#include "game/frame/STD.h"
#include "game/frame/settings/AdsSettings.h"

namespace zq::test {
namespace {

using namespace testing;
using device::AdFormat;
using device::Outcome;

class FullScreenAds : public AdsTest {
protected:
    BaseRewardAd::RewardedAction NoteReward() {
        return [this](const RewardAdResult& result) {
            // Success is looked at first, then cancellation; whatever is neither counts as failed.
            answers.emplace_back(result.IsSuccess ? "rewarded" : result.IsUserCancelled ? "cancelled" : "failed");
        };
    }
    void ShowVideo() { G::Ads().RewardAd()->Show(NoteReward(), "here"); }
    void ShowInterstitial() {
        const auto note = [this](bool isShown) { answers.emplace_back(isShown ? "shown" : "failed"); };
        // Begin only starts the routine, so the test can press the ad's buttons while it runs.
        Begin(G::Ads().InterstitialAd()->ProcessShow("here", note));
    }
    std::vector<std::string> Answers() {
        game->Wait(kLongerThanAVideo);
        return std::exchange(answers, {});
    }

    std::vector<std::string> answers;
};

/// The parameter is an edition and the network that serves it.
class EachNetwork : public FullScreenAds, public WithParamInterface<std::pair<const char*, std::string>> {
protected:
    // The edition has to be chosen before the boot, and the constructor runs ahead of any
    // StartServices.
    EachNetwork() { options.edition = GetParam().first; }
    static std::string Event(const char* what, const char* kind) {
        return fmt::format("{} {}{} here", what, GetParam().second, kind);
    }
};

INSTANTIATE_TEST_SUITE_P(Editions, EachNetwork,
                         Values(std::pair("Pelvaro", std::string("Admob")),
                                std::pair("Hexmarch", std::string("AdColony"))));

TEST_P(EachNetwork, AVideoIsAnsweredOnceAndADoubleTapStartsNoSecond) {
    StartServices();
    // The first pair comes before the start-up's load is answered, the second finds an ad waiting.
    for (int round = 0; round < 2; ++round) {
        ShowVideo();
        ShowVideo();
        // The second tap is refused while the first video is still busy, so its "failed" comes
        // before the first one's "rewarded".
        EXPECT_THAT(Answers(), ElementsAre("failed", "rewarded"));
        EXPECT_THAT(witness->Take(), ElementsAre(Event("show", "RewardVideo"), Event("reward", "RewardVideo")));
        EXPECT_THAT(Look().popups, IsEmpty());
    }

    ShowVideo();
    AwaitPopup("AdScreen");
    game->Back();
    EXPECT_THAT(Answers(), ElementsAre("cancelled"));
    // Leaving early still counts as a show, but no reward event may follow.
    EXPECT_THAT(witness->Take(), ElementsAre(Event("show", "RewardVideo")));
}

TEST_P(EachNetwork, AnInterstitialWaitsForItsCloseAndReportsAClick) {
    StartServices();
    ShowInterstitial();
    Tap("AdScreen.Follow");
    Tap("Sheet.Answer");
    // The wait is longer than a video takes, yet no answer comes: an interstitial ends only when
    // it is closed, even after a click.
    EXPECT_THAT(Answers(), IsEmpty());
    EXPECT_TRUE(G::Ads().InterstitialAd()->IsPlaying());

    Tap("AdScreen.Close");
    EXPECT_THAT(Answers(), ElementsAre("shown"));
    EXPECT_THAT(witness->Take(), ElementsAre(Event("show", "Interstitial"), Event("click", "Interstitial")));
}

TEST_P(EachNetwork, WithoutFillAShowFailsAndTheNextTriesAgain) {
    // The boot comes first so that the outcomes are in place before the services make their
    // start-up loads. StartServices then keeps this game.
    Boot();
    // All three formats fail, so the same test holds for whichever of them an edition's network
    // uses.
    for (const AdFormat format : {AdFormat::RewardVideo, AdFormat::Interstitial, AdFormat::Zone}) {
        Networks().outcomes[format] = Outcome::Fail;
    }
    StartServices();
    ShowVideo();
    EXPECT_THAT(Answers(), ElementsAre("failed"));
    ShowInterstitial();
    EXPECT_THAT(Answers(), ElementsAre("failed"));
    EXPECT_THAT(witness->Take(), ElementsAre(Event("unfilled", "RewardVideo"), Event("unfilled", "Interstitial")));

    Networks().outcomes.clear();
    ShowVideo();
    EXPECT_THAT(Answers(), ElementsAre("rewarded"));
}

TEST_P(EachNetwork, AVideoEndsProperlyAfterItsCallerHasGone) {
    StartServices();
    const Ref<Panel> caller = SceneObject::Create("Popup")->Add<Panel>();
    caller->Start(G::Ads().RewardAd()->ProcessShow(NoteReward(), "here"));
    AwaitPopup("AdScreen");
    // The routine was started on this panel, so destroying it takes the caller away in mid-video.
    // The reward must still be reported and the playing state must end.
    caller->Object().Destroy();
    EXPECT_THAT(Answers(), ElementsAre("rewarded"));
    EXPECT_FALSE(G::Ads().RewardAd()->IsPlaying());
}

TEST_F(FullScreenAds, InterstitialsThatAreSwitchedOffAreNeitherLoadedNorShown) {
    // The switch is set in an earlier run, so the second start has to find it stored before the
    // start-up loads.
    EarlierRun([&] {
        StartServices();
        G::Ads().SetInterstitialAdEnabled(false);
    });
    StartServices();
    ShowInterstitial();
    // Read without waiting, since a disabled interstitial has to fail at once.
    EXPECT_THAT(answers, ElementsAre("failed"));
    EXPECT_THAT(witness->Take(), IsEmpty());
    EXPECT_EQ(Networks().LoadsOf(AdFormat::Interstitial), 0);

    G::Ads().SetInterstitialAdEnabled(true);
    // Switching it on loads an ad right away, without a show to ask for it.
    EXPECT_EQ(Networks().LoadsOf(AdFormat::Interstitial), 1);
}

TEST_F(FullScreenAds, TheSampleBuildsVideoLoadsTheChosenUnitOnlyWhenShown) {
    StartServices();
    TestRewardAd video;
    video.Init();
    const auto loads = [] {
        std::vector<std::string> units;
        for (const auto& load : std::exchange(Networks().loads, {})) units.push_back(load.unitId);
        return units;
    };
    // Throws away the loads that the services made at the start, so the next check covers only
    // this video.
    loads();
    game->Wait(1);
    EXPECT_THAT(loads(), IsEmpty());

    video.SetAdType(TestRewardAd::AdType::AdColony);
    Begin(video.ProcessShow(NoteReward(), "here"));
    EXPECT_THAT(Answers(), ElementsAre("rewarded"));
    EXPECT_EQ(video.State, TestRewardAd::AdState::Rewarded);
    EXPECT_THAT(loads(), ElementsAre(EndsWith("AdColony")));
}

TEST_F(FullScreenAds, OffThePhonesEveryShowFailsAtOnce) {
    options.platform = device::Platform::Other;
    StartServices();
    ShowVideo();
    ShowInterstitial();
    // No time passes between the calls and this check, so both answers must come from within the
    // calls.
    EXPECT_THAT(answers, ElementsAre("failed", "failed"));
    EXPECT_THAT(Networks().loads, IsEmpty());
}

TEST_F(FullScreenAds, ATestBuildAsksOnlyOnAListedDeviceOrOnceTheCheckIsWaived) {
    options.isTestBuild = true;
    Boot();
    // Taken before the phone's id changes. Afterwards this remains a listed device, but no longer
    // the current one.
    const std::string listed = AdmobHelper::GetAdmobDeviceId();
    device::Phone::Current().androidId = "another";
    StartServices();
    ShowVideo();
    EXPECT_THAT(Answers(), ElementsAre("failed"));
    EXPECT_THAT(Networks().loads, IsEmpty());

    AdmobHelper::IgnoreCheckAdmobTestDevice = true;
    ShowVideo();
    // The request names the current device first and then the listed one.
    EXPECT_THAT(Networks().loads.at(0).request.testDevices, ElementsAre(AdmobHelper::GetAdmobDeviceId(), listed));
    // The ids are the third fields. The first line is skipped as a header, and "a,b" is too short
    // to hold one.
    EXPECT_THAT(AdmobHelper::ParseTestDeviceIds("a,b,header\r\na,b\r\na,b,ID,d\r\n"), ElementsAre("ID"));
}

TEST_F(FullScreenAds, TheServerMaySetTheNativeAdsIntervalAndCache) {
    // A complete "20.5:7" sets both values. An entry that is there but cannot be read gives 45 and
    // 3, while a missing entry or broken JSON gives 30 and 5.
    const std::pair<const char*, std::pair<float, int>> cases[] = {
        {R"({"facebook_ad": "20.5:7"})", {20.5, 7}},
        {R"({"facebook_ad": "20"})", {45, 3}},
        {R"({"facebook_ad": "20:x"})", {45, 3}},
        {"{}", {30, 5}},
        {"not JSON", {30, 5}},
    };
    for (const auto& test : cases) {
        EarlierRun([&] {
            StartServices();
            STD::I().m_corvex_json = test.first;
            // The text is assigned after the services have started, so a step is needed before the
            // settings reflect it.
            game->Step();
            const AdsSettings& settings = G::AdsSettings();
            EXPECT_EQ(std::pair(settings.FacebookNativeAdRefreshInterval, settings.FacebookNativeAdCacheCount),
                      test.second);
            // A cache of 5 marks the two cases without a usable entry, and just these log one
            // error each.
            EXPECT_EQ(errors.Take().size(), test.second.second == 5 ? 1 : 0) << test.first;
        });
    }
}

}  // namespace
}  // namespace zq::test
