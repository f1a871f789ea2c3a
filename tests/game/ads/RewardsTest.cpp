/*
 * Follows ad rewards from a single button up to the whole game: what a video pays and costs, when
 * interstitials and the airship are due, and what reaches the server or the local save.
 * RewardButton tests compare balances between calls of Gains, AdPolicy tests question
 * PersonalADManager directly, and AdJourney tests play through real scenes against a local server.
 * The order of calls matters throughout, because balances, ad counters and the airship clock carry
 * over from one step to the next within a test.
 */
#include "ads/AdsTest.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "device/Phone.h"
#include "engine/ui/layout/UiRoot.h"
#include "game/ads/CustomBannerAd.h"
#include "game/ads/PersonalADManager.h"
#include "game/ads/rewards/AdAirship.h"
#include "game/ads/rewards/AdButton.h"
#include "game/gameplay/GlobalDefines.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/player/PlayerManager.h"
#include "game/screens/PopupParent.h"
#include "main/MainSceneTest.h"
#include "support/ServerDatabase.h"

namespace zq::test {
namespace {

using namespace testing;
using GameMode = BlockManager::GameMode;
using HeartType = AdButton::HeartType;

class RewardButton : public AdsTest {
protected:
    RewardButton() { GoOnline(); }

    // Builds a button under a popup root of its own, so a test can destroy the button without
    // touching the popup. The button's own object serves as m_PopupParent.
    static Ref<AdButton> MakeButton(HeartType heartType) {
        const Ref<SceneObject> popup = SceneObject::Create("Popup");
        popup->Add<UiRoot>();
        const Ref<AdButton> button = SceneObject::Create("Button", popup)->Add<AdButton>();
        button->heartType = heartType;
        button->m_PopupParent = button->Object();
        return button;
    }

    /// Stars and second hearts gained once everything has settled.
    std::pair<int, int> Gains() {
        game->Wait(kLongerThanAVideo + 2);
        // Every measurement also requires the server to hold the same star balance as the client,
        // so a reward granted on one side only fails here.
        EXPECT_EQ(OnServer("gem"), std::to_string(Net().INVEN_GEM));
        const std::pair now(Net().INVEN_GEM, Net().INVEN_HEART2);
        // The exchange stores the new balances and hands back the old ones, so each call reports
        // only what changed since the previous call.
        const std::pair before = std::exchange(m_balances, now);
        return {now.first - before.first, now.second - before.second};
    }

    // m_balances starts at zero, so this first call reports the whole starting balance. Dropping
    // that result makes it the baseline for the test.
    void SetUp() override { Gains(); }

private:
    std::pair<int, int> m_balances;
};

TEST_F(RewardButton, EachOfferGrantsWhatItsBoxShows) {
    // The box text is compared exactly, including the trailing space in "20 ". Only ShowAd on a
    // HEART2 button costs a heart; ShowAdAndCallback on the same type pays 30 and takes none.
    const struct {
        HeartType heartType;
        std::function<void(AdButton&)> press;
        const char* shown;
        std::pair<int, int> gains;
    } cases[] = {
        {HeartType::HEART2, &AdButton::ShowAd, "30", {30, -1}},
        {HeartType::NONE, &AdButton::ShowAd, "30", {30, 0}},
        {HeartType::NONE, &AdButton::ShowAd_NonWaiting, "20 ", {20, 0}},
        {HeartType::HEART2, [](AdButton& button) { button.ShowAdAndCallback({}, 60); }, "30", {30, 0}},
    };
    for (const auto& [heartType, press, shown, gains] : cases) {
        press(*MakeButton(heartType));
        // Gains comes first because its wait lets the video end and the reward box open. The text
        // is then read from the open box, and Back leaves it before the next case.
        EXPECT_EQ(Gains(), gains);
        EXPECT_EQ(TextOf("TextWithStar"), shown);
        game->Back();
    }
}

TEST_F(RewardButton, ACancelledVideoPaysNothingAndWithoutAHeartNoneStarts) {
    const Ref<AdButton> button = MakeButton(HeartType::HEART2);
    int actions = 0;
    button->ShowAdAndCallback([&] { ++actions; });
    AwaitPopup("AdScreen");
    Tap("AdScreen.Close");
    EXPECT_THAT(Gains(), Pair(0, 0));
    // The callback runs once even though the video was closed early, so it signals the end of the
    // attempt and not a reward.
    EXPECT_EQ(actions, 1);

    // Clears what the witness recorded for the cancelled video, so the last check covers only the
    // two calls below. ShowAd_NonWaiting is called before the local heart count drops to zero,
    // ShowAd after it.
    witness->Take();
    button->ShowAd_NonWaiting();
    Net().INVEN_HEART2 = 0;
    button->ShowAd();
    game->Wait(1);
    EXPECT_THAT(witness->Take(), IsEmpty());
}

// The button is destroyed at two moments: while the ad is on screen, and once the reward popup is
// open. In both cases the video must pay 30 stars and take one heart, exactly once, so the payment
// can't depend on the button still existing.
TEST_F(RewardButton, AWatchedVideoPaysOnceWheneverItsButtonGoes) {
    const Ref<AdButton> early = MakeButton(HeartType::HEART2);
    early->ShowAd();
    AwaitPopup("AdScreen");
    early->Object().Destroy();
    EXPECT_THAT(Gains(), Pair(30, -1));

    const Ref<AdButton> late = MakeButton(HeartType::HEART2);
    late->ShowAd();
    Await([&] { return Look().HasPopup("ScriptPopupOk"); }, "the reward");
    late->Object().Destroy();
    EXPECT_THAT(Gains(), Pair(30, -1));
}

TEST_F(RewardButton, AHeartThatTheServerNoLongerHasPaysNothing) {
    // Spent elsewhere, while this client still counts one.
    const int hearts = ParseInt(Split(OnServer("heart2"), ":").front());
    ScriptNet sender;
    Net().Call_PrivateValAdd(sender, "heart2", -hearts);
    Finish(BeginWait(sender));
    // With one heart counted locally the button lets the video start, and the refusal comes from
    // the server when it is asked to take the heart.
    Net().INVEN_HEART2 = 1;

    MakeButton(HeartType::HEART2)->ShowAd();
    // Only the stars are compared, since the heart count was overwritten by hand after the
    // baseline was taken.
    EXPECT_EQ(Gains().first, 0);
    EXPECT_EQ(ParseInt(Split(OnServer("heart2"), ":").front()), 0);
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("Dec_Heart2: SERVER_MSG_REQ_INVALID_VAL[ad||heart2|-1]")));
}

TEST_F(RewardButton, ABalanceThatWasNotUploadedYetDoesNotEraseTheReward) {
    // Leaves a saved balance of 500 that is still listed for upload. The reward of 20 must be
    // added to it, giving 520, and neither number may replace the other.
    Net().SAVETEXT("PRIVATE_VALUE_gem", "500");
    Net().SAVETEXT("PRIVATE_UP_LIST", "gem");
    MakeButton(HeartType::NONE)->ShowAd_NonWaiting();
    // Called for its wait and for its check that the server ends with the same balance; the
    // returned difference is not needed.
    Gains();
    EXPECT_EQ(Net().INVEN_GEM, 520);
}

TEST_F(RewardButton, AButtonWithoutHeartsTellsTheTimeToTheNextWhileOnline) {
    game->Open("Prefabs/Ui_Popup/PopupPVP");
    AwaitPopup("ScriptPopupPVP");
    // Waits half a second before looking, so the label has time to appear, vanish or count down.
    // That wait also shapes the times expected below.
    const auto shown = [&](std::string_view pathEnd) {
        game->Wait(0.5);
        const auto& labels = Look().labels;
        return std::ranges::any_of(labels, [&](const auto& label) { return label.path.ends_with(pathEnd); });
    };
    EXPECT_FALSE(shown("Resting/Wait"));

    Net().INVEN_HEART2 = 0;
    // The text is read about half a second after the timer is set and shows whole seconds rounded
    // down: 126 becomes 125.5 and reads "2:05", 1 becomes 0.5 and reads "0:00".
    for (const auto& [seconds, text] : {std::pair(126, "2:05"), {1, "0:00"}}) {
        Net().SetINVEN_HEART2_SEC(seconds);
        EXPECT_TRUE(shown("Resting/Wait"));
        EXPECT_EQ(TextOf("Resting/Wait"), text);
    }
    game->SetNetwork(false);
    EXPECT_FALSE(shown("Resting/Wait"));
}

using AdPolicy = AdsTest;

TEST_F(AdPolicy, InterstitialsBeginAtStageTenAndThenComeAtTheServersInterval) {
    GoOnline();
    // Asks the policy count times in a row and writes one mark per answer, x for an ad and a dot
    // for none. Each question can advance the manager's counter, so the calls below depend on
    // their order.
    const auto answers = [](GameMode mode, int stageMark, int count) {
        BlockManager::Instance()->SetNowMode(mode);
        PlayerManager::Instance()->stageMark = stageMark;
        std::string marks;
        while (count-- > 0) marks += PersonalADManager::Instance()->CheckAdShow() ? 'x' : '.';
        return marks;
    };
    EXPECT_EQ(answers(GameMode::STAGE, 9, 10), "..........");
    EXPECT_EQ(answers(GameMode::STAGE, 10, 3), "xxx");
    // Past stage ten the ads are spaced out: seven refusals, then an ad on the eighth question.
    // The last dot already belongs to the next round.
    EXPECT_EQ(answers(GameMode::STAGE, 11, 9), ".......x.");
    GlobalDefines::SetPublic_Ad_Round(2);
    // A new interval applies only after the running round ends. The one refusal left over from the
    // previous line and the six here make seven, then the ad comes, and from there every second
    // question gets one.
    EXPECT_EQ(answers(GameMode::CLASSIC, 0, 11), "......x.x.x");
    game->SetNetwork(false);
    game->Wait(1);
    // Stage mark 10 gave an ad on every question while online, so these refusals come from the
    // lost network alone.
    EXPECT_EQ(answers(GameMode::STAGE, 10, 3), "...");
}

TEST_F(AdPolicy, TheAirshipIsDueAfterFiveMinutesOfStagePlayOrFifteenWithoutAdsAndNeverInADuel) {
    StartServices();
    PersonalADManager& ads = *PersonalADManager::Instance();
    BlockManager::Instance()->SetNowMode(GameMode::STAGE);
    // Sets the clock and returns what was kept of it with the readiness. Values are clamped
    // between zero and the current limit: -1 is kept as 0, and 10'000 as 300 or 900.
    const auto clock = [&](float seconds) {
        ads.SetTimeForAirship(seconds);
        return std::pair(ads.TimeForAirship(), ads.AirshipReady());
    };
    EXPECT_EQ(clock(-1), std::pair(0.0F, false));
    EXPECT_EQ(clock(299), std::pair(299.0F, false));
    game->Wait(2);
    // Two seconds of waiting outside a running stage add nothing to the clock.
    EXPECT_EQ(ads.TimeForAirship(), 299);
    EXPECT_EQ(clock(10'000), std::pair(300.0F, true));
    BlockManager::Instance()->SetNowMode(GameMode::PVP);
    // The clock is still full at 300 here, so the mode alone holds the airship back.
    EXPECT_FALSE(ads.AirshipReady());

    BlockManager::Instance()->SetNowMode(GameMode::CLASSIC);
    PlayerManager::Instance()->SetIsNoAds(true);
    // Without ads the limit rises to 900 seconds, so the 300 that were enough before no longer
    // are.
    EXPECT_FALSE(ads.AirshipReady());
    EXPECT_EQ(clock(10'000), std::pair(900.0F, true));
}

TEST_F(AdPolicy, InTheEditorEveryVideoCountsAsWatchedAndNoAdShows) {
    Boot();
    // The flag is set before the services start, so that they come up without any ad to load or
    // initialize.
    device::Phone::Current().isEditor = true;
    StartServices();
    PersonalADManager& ads = *PersonalADManager::Instance();
    std::vector<std::string> calls;
    const auto note = [&](const char* call) { return [&calls, call] { calls.emplace_back(call); }; };
    ads.RewardVideoAd(SceneObject::Create("Screen"), note("rewarded"), note("refused"), "이어하기");
    ads.VideoAd(note("watched"), note("asked"), "x");
    ads.IntersitialAd("x");
    // No time passes before this check, so the callbacks must run inside the calls. "refused" must
    // stay out of the list.
    EXPECT_THAT(calls, ElementsAre("rewarded", "watched", "asked"));
    // What does not go through the policy finds no ad at all.
    G::Ads().RewardAd()->Show(
        [&](const RewardAdResult& result) { calls.emplace_back(result.IsSuccess ? "ad" : "none"); }, "x");
    Begin(ads.ShowAd(true, "x"));
    EXPECT_THAT(calls, ElementsAre("rewarded", "watched", "asked", "none"));
    EXPECT_FALSE(G::Ads().BannerAd()->IsInitialized);
    EXPECT_THAT(Networks().loads, IsEmpty());
    // An ad opened late would show up within this wait.
    game->Wait(kLongerThanAVideo);
    EXPECT_THAT(Look().popups, IsEmpty());
    EXPECT_THAT(witness->Take(), IsEmpty());
}

/// The whole game, online.
class AdJourney : public MainSceneTest {
protected:
    AdJourney() {
        server.SwitchOffLaunchPopups();
        server.Start();
        options.server = server.Address();
    }

    // The clock is clamped to its limit, so 10'000 makes the airship due with or without ads. The
    // game must be in a stage scene, or the await runs out.
    void MeetAirship() {
        PersonalADManager::Instance()->SetTimeForAirship(10'000);
        Await([&] { return Look().FindControl("AdAirship.ShowAd") != nullptr; }, "the airship");
        game->Wait(2);
        Tap("AdAirship.ShowAd");
    }

    void PlayAStage() {
        BlockManager::Instance()->SetNowMode(GameMode::STAGE);
        game->LoadScene("GameScene_stage");
        game->Wait(2);
    }

    // Besides the airship being gone, the clock must have started again from zero; otherwise the
    // next one would be due at once.
    void AwaitDeparture() {
        Await([] { return !SceneObject::FindFirst<AdAirship>(); }, "the airship to leave", 6);
        EXPECT_LT(PersonalADManager::Instance()->TimeForAirship(), 1);
    }

    // Reads the locally saved balance, which holds a reward in full while INVEN_GEM still climbs
    // as the stars land.
    static int SavedStars() { return ParseInt(Net_ST::I().LOADTEXT("PRIVATE_VALUE_gem", "0")); }

    LocalServer server;
};

TEST_F(AdJourney, TheAirshipPaysForAWatchedAdEvenIfItsStarsNeverLand) {
    Enter();
    PlayAStage();
    const int before = SavedStars();

    MeetAirship();
    Tap("AdScreen.Close");
    AwaitDeparture();
    EXPECT_EQ(SavedStars(), before + 20);
    EXPECT_THAT(Look().popups, IsEmpty());

    MeetAirship();
    Tap("AdScreen.Close");
    // The first flight brought 20 and the first star of the second adds 4, hence 24. The scene is
    // left at that point with 16 still in flight, yet the save must show all 40.
    Await([&] { return Net_ST::I().INVEN_GEM == before + 24; }, "the first star");
    game->LoadScene("MainScene");
    game->Wait(3);
    EXPECT_EQ(SavedStars(), before + 40);
}

TEST_F(AdJourney, AResultWaitsForItsInterstitialAndThenShowsTheLargeBanner) {
    Enter();
    PlayAStage();
    // Stage mark 10 makes an interstitial due on every question, so the result is sure to meet
    // one.
    Player().stageMark = 10;
    SceneObject::FindFirst<PopupParent>()->OpenStageResult(false, false);
    AwaitPopup("AdScreen");
    // Only the ad may be open; StageClearUI must not appear beside or beneath it.
    EXPECT_THAT(Look().popups, ElementsAre("AdScreen"));

    Tap("AdScreen.Close");
    Await([&] { return Look().FindControl("Banner/Rectangle") != nullptr; }, "the large banner");
    EXPECT_THAT(Look().popups, ElementsAre("StageClearUI"));
}

TEST_F(AdJourney, WithoutAnAdTheAirshipLeavesAndPaysNothing) {
    Enter();
    PlayAStage();
    const int before = Net_ST::I().INVEN_GEM;
    // With interstitials off the airship finds nothing to show, so it must leave unpaid.
    G::Ads().SetInterstitialAdEnabled(false);
    MeetAirship();
    AwaitDeparture();
    EXPECT_EQ(Net_ST::I().INVEN_GEM, before);
}

TEST_F(AdJourney, NoAdsFromTheServerRemovesBannersAndInterstitials) {
    const auto showsAnAd = [&] {
        return Look().FindControl("Banner/Strip") || Look().FindControl("NativeAd/View/Action");
    };
    // The first run proves that banners do appear for this account, then changes the account on
    // the server. The second Enter has to learn of it from there.
    EarlierRun([&] {
        Enter();
        Await(showsAnAd, "a banner");
        // As a purchase would: the server alone lifts them.
        RunSql(server, fmt::format("REPLACE INTO private_values SELECT id, 'no_ads', 'true' FROM accounts "
                                   "WHERE name = '{}'",
                                   Net_ST::I().LOADTEXT("LOGIN_UID")));
    });
    Enter();
    game->Wait(2);
    EXPECT_FALSE(showsAnAd());

    PlayAStage();
    EXPECT_FALSE(showsAnAd());
    const int before = SavedStars();
    // No ad screen is closed between the tap and the departure: with ads removed, the airship pays
    // its 20 without one.
    MeetAirship();
    AwaitDeparture();
    EXPECT_EQ(SavedStars(), before + 20);
}

}  // namespace
}  // namespace zq::test
