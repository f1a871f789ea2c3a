/*
 * Plays stages and classic games to their end and checks what follows: the gift gauge, the
 * roulette, the offer to continue, the stored record and the nickname for the ranking. Most
 * outcomes are reached by a real shot, with player values set beforehand to choose the branch.
 * Tests that need videos, the ranking or the server log in before they start a game, while the
 * others run offline. The reachability tests measure the rectangle at the bottom once and hold the
 * controls of one popup after another against it.
 */
#include <csignal>

#include "engine/ui/controls/Control.h"
#include "game/frame/STD.h"
#include "game/screens/PopupParent.h"
#include "game/screens/panels/ContinueUI.h"
#include "game/screens/panels/StageClearUI.h"
#include "screens/ScreensTest.h"
#include "support/RawClient.h"

namespace zq::test {
namespace {

class Results : public ScreensTest {
protected:
    /// A first clear of the stage that opens a league, which takes the gauge from 80 past 100: the roulette opens.
    void ClearTheLeaguesStageIntoANewHundred() {
        // Fourteen stages count as cleared, so the one with index 14 is new. A first clear adds 30
        // to the gauge: 80 + 30 = 110, which opens the roulette and leaves 10.
        Player().clearStar.assign(14, 3);
        Player().stageMark = 14;
        Player().SetGiftGauge(80);
        TableData_Map map = ToMap({.rows = {".....#....."}, .hitPoints = 1});
        map.index = 14;
        Play(map);
        Shoot();
        AwaitPopup("ScriptPopupRoulette");
    }
};

/// The medium rectangle that a result shows at the bottom, which takes the taps that land on it.
Rect ShownRectangle() {
    const Ref<SceneObject> rectangle = SceneObject::Find("Rectangle");
    // Throws when nothing is shown, so that a check against the rectangle cannot pass for want of
    // one.
    if (!rectangle || !rectangle->Get<Control>()->IsLive()) throw std::runtime_error("no rectangle is shown");
    return rectangle->Get<Control>()->ScreenArea();
}

TEST_F(Results, AClearCountsTheGaugeUpBeforeTheNextStageMayStart) {
    PlayEasyStage();
    Shoot();
    AwaitPopup("StageClearUI");
    EXPECT_EQ(TextOf("GaugeValue"), "0 / 100");
    // The gauge is still counting, so this tap must be ignored and the stage with index 0 stay.
    Tap("Next");
    EXPECT_EQ(Board().nowMap.index, 0);

    game->Wait(2.2);
    EXPECT_EQ(TextOf("GaugeValue"), "30 / 100");
    ExpectEveryLabelFits();
    Tap("Next");
    EXPECT_EQ(TextOf("StageInfo/Number"), "2");
    EXPECT_EQ(State(), TurnState::WAIT);
}

TEST_F(Results, ANewHundredOpensTheRouletteAndTheNewsOfALeagueWaitsForIt) {
    Boot();
    ClearTheLeaguesStageIntoANewHundred();
    EXPECT_FALSE(Look().HasPopup("ScriptPopupOk"));
    Tap("Spin");
    EXPECT_EQ(TextOf("GaugeValue"), "10 / 100");
    // The balance is read after the spin, so the expected text follows whichever prize was drawn.
    Confirm(std::to_string(Stars()));

    // The second tap finds the roulette already closing and must not reach what lies below. The
    // list of popups then shows the result with the news on top.
    for (int taps = 0; taps < 2; ++taps) Tap("ScriptPopupRoulette.Close");
    AwaitNoPopup("ScriptPopupRoulette");
    game->Wait(0.5);
    EXPECT_THAT(Look().popups, testing::ElementsAre("StageClearUI", "ScriptPopupOk"));
}

TEST_F(Results, TheOfferRunsOutIntoALostStageThatCanBeTriedAgainAtOnce) {
    PlayHopelessStage();
    Shoot();
    AwaitPopup("ContinueUI");
    // Without stars there is no button to pay with.
    EXPECT_FALSE(Look().FindControl("ForStars"));
    Tap("ForVideo");
    // The back key may close a message box but not the offer itself, which is still there after
    // four seconds and has run out one and a half seconds later.
    for (int presses = 0; presses < 5; ++presses) game->Back();
    game->Wait(4);
    EXPECT_THAT(Look().popups, testing::ElementsAre("ContinueUI"));
    game->Wait(1.5);
    EXPECT_EQ(TextOf("Outcome"), "Failed");
    Tap("Retry");
    EXPECT_EQ(State(), TurnState::WAIT);
}

TEST_F(Results, AVideoContinuesOnlyWhenItIsWatchedToItsEnd) {
    LogIn();
    PlayHopelessStage();
    Shoot();
    Tap("ForVideo");
    // Closing the video early brings a refusal and leaves the offer open, so that it can be
    // watched again.
    Tap("AdScreen.Close");
    Confirm("Failed");
    WatchVideo("ForVideo");
    AwaitNoPopup("ContinueUI");
    game->Wait(0.5);
    EXPECT_EQ(State(), TurnState::WAIT);
    // The block was drawn in row 11. Finding it in row 9 shows that the continue moved the blocks
    // back from the end line.
    EXPECT_EQ(HpAt(0, 9), 100);
}

TEST_F(Results, AClassicGameContinuesTwiceForStarsAndThenStoresItsRecord) {
    PlayClassic();
    SetStars(100);
    Player().classicScore = 1200;
    for (int continues = 0; continues < 2; ++continues) {
        LoseClassicGame();
        AwaitPopup("ContinueUI");
        EXPECT_EQ(TextOf("ClassicHud/Turn"), "Turn " + std::to_string(Board().Turn));
        // Worked out before the tap, because the price goes with the offer.
        const int left = Stars() - std::stoi(TextOf("ForStars/Face/Price"));
        // The price is half the turn number, rounded either way: at turn 9 both 4 and 5 would
        // pass.
        EXPECT_NEAR(Stars() - left, Board().Turn / 2.0, 0.5);
        Tap("ForStars");
        EXPECT_EQ(Stars(), left);
        game->Wait(0.5);
    }
    // Two continues have been used, so the third loss leads straight to the final result.
    LoseClassicGame();
    AwaitPopup("GameOverUI");
    ExpectEveryLabelFits();
    EXPECT_EQ(Net_ST::I().LOADTEXT("PRIVATE_VALUE_best_score"), TextOf("Final/Number"));

    // The back key is pressed while Home is already leaving. The game must still arrive at the
    // main scene, with the running score reset.
    Tap("Home");
    game->Back();
    AwaitScene("MainScene");
    EXPECT_EQ(Player().classicScore, 0);
}

TEST_F(Results, TheRankingAsksForANicknameUntilOneIsAccepted) {
    LogIn();
    PlayClassic();
    // With no continue left the loss skips the offer and shows the ranking button at once.
    Player().ContinueChance_Classic = 0;
    LoseClassicGame();
    Tap("Ranking");
    const auto enter = [&](std::string nick) {
        AwaitPopup("ScriptPopupText");
        Tap("Input");
        game->Type(std::move(nick));
        Tap("Ok");
        game->Wait(0.5);
    };
    // The game itself turns these down: nine characters are one too many, the second holds the
    // character that separates the fields of a message, and the third consists of spaces without
    // width.
    for (const auto& [nick, complaint] : {std::pair{"ninechars", "Use 2 to 8 characters."},
                                          {"a|gem|9", "That name is not allowed."},
                                          {"\u200B\u200B\u200B", "That name is not allowed."}}) {
        enter(nick);
        EXPECT_TRUE(Look().Shows(complaint)) << nick;
    }
    // This name passes the game's own rules, so the refusal has to come from the server, where
    // another client already holds it. It is logged as an error too.
    RawClient other(server.Port());
    other.JoinAs("comet");
    enter("comet");
    Await([&] { return Look().Shows("That name is taken."); }, "the refusal");
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("Check_PrivateVal_FOR_TEST")));
    // Eight syllables take 24 bytes in UTF-8, so the limit must count characters and not bytes.
    enter("가나다라마바사아");
    Await([] { return STD::I().m_myNick == "가나다라마바사아"; }, "the nickname");
}

TEST_F(Results, ALateRefusalOfOneNicknameIsNotTheAnswerToTheNext) {
    LogIn();
    RawClient(server.Port()).JoinAs("comet");
    PlayClassic();
    game->Wait(2);
    const Ref<PopupParent> host = SceneObject::FindFirst<PopupParent>();

    // The stopped server keeps its connection but answers nothing, so the first request runs into
    // the time-out while it is still waiting to be read.
    kill(server.ProcessId(), SIGSTOP);
    host->CallBack("ok_닉네임변경|comet");
    Await([&] { return !errors.Take().empty(); }, "the time-out");
    host->CallBack("ok_닉네임변경|nova");
    // One frame lets the game act on the second request before the server wakes and refuses the
    // first.
    game->Step();
    kill(server.ProcessId(), SIGCONT);
    // Game time runs fast: a round trip of another client lets the woken server catch up with both requests first.
    RawClient(server.Port()).Ask("ge_pu||event_urls|small");
    Await([] { return STD::I().m_myNick == "nova"; }, "the second nickname");
}

TEST_F(Results, EveryButtonThatNeedsTheNetworkSaysSoOffline) {
    PlayClassic();
    for (const char* control : {"StarUI.OpenShop", "InGameBallButton.OpenShop"}) {
        Tap(control);
        Confirm("Offline");
        EXPECT_EQ(State(), TurnState::WAIT) << control;
    }

    LoseClassicGame();
    AwaitPopup("ContinueUI");
    game->Wait(3);
    const std::string secondsLeft = TextOf("Seconds");
    Tap("ForVideo");
    game->Wait(2);
    // The countdown stands still while the message box is open. Once it is confirmed the offer
    // runs out by itself.
    EXPECT_EQ(TextOf("Seconds"), secondsLeft);
    Confirm("Offline");
    AwaitPopup("GameOverUI");

    Tap("Ranking");
    Confirm("Offline");
    EXPECT_FALSE(Look().HasPopup("ScriptPopupText"));
    // Skips the dialog and sends the nickname directly, which must end in the same message and log
    // no error.
    SceneObject::FindFirst<PopupParent>()->CallBack("ok_닉네임변경|comet");
    Confirm("Offline");
    EXPECT_TRUE(errors.Take().empty());
}

TEST_F(Results, EveryPopupOverAClassicResultCanBeUsedAboveTheRectangle) {
    LogIn();
    PlayClassic();
    Player().ContinueChance_Classic = 0;
    LoseClassicGame();
    AwaitPopup("GameOverUI");
    // Measured once here, while the result shows it, and used for the popups that open later.
    const Rect rectangle = ShownRectangle();
    ExpectEveryControlReachable("GameOverUI", rectangle);

    Tap("Ranking");
    AwaitPopup("ScriptPopupText");
    ExpectEveryControlReachable("ScriptPopupText", rectangle);
    Tap("Input");
    game->Type("comet");
    Tap("Ok");
    AwaitPopup("ScriptPopupMultiRanking");
    game->Wait(1);
    ExpectEveryControlReachable("ScriptPopupMultiRanking", rectangle);
    Tap("Rewards");
    AwaitPopup("ScriptPopupRanking_Detail");
    ExpectEveryControlReachable("ScriptPopupRanking_Detail", rectangle);
    Tap("ScriptPopupRanking_Detail.Close");
    AwaitNoPopup("ScriptPopupRanking_Detail");

    // Going offline makes the same button open the message box in place of the ranking.
    game->SetNetwork(false);
    Tap("Ranking");
    AwaitPopup("ScriptPopupOk");
    ExpectEveryControlReachable("ScriptPopupOk", rectangle);
}

TEST_F(Results, EveryPopupOverAStageResultCanBeUsedAboveTheRectangle) {
    LogIn();
    ClearTheLeaguesStageIntoANewHundred();
    const Rect rectangle = ShownRectangle();
    ExpectEveryControlReachable("ScriptPopupRoulette", rectangle);
    Tap("Spin");
    AwaitPopup("ScriptPopupOk");
    ExpectEveryControlReachable("ScriptPopupOk", rectangle);
    Tap("Ok");
    // The news of the league has been waiting for the roulette to close, and needs the same check
    // as the box with the prize.
    for (int taps = 0; taps < 2; ++taps) Tap("ScriptPopupRoulette.Close");
    AwaitNoPopup("ScriptPopupRoulette");
    AwaitPopup("ScriptPopupOk");
    ExpectEveryControlReachable("ScriptPopupOk", rectangle);
    Tap("Cancel");
    AwaitNoPopup("ScriptPopupOk");
    ExpectEveryControlReachable("StageClearUI", rectangle);

    SceneObject::FindFirst<StageClearUI>()->OpenRewardPopup();
    AwaitPopup("ScriptPopupReward");
    // The popup opens before its card is there, so its controls are checked after the card has
    // come.
    Await([&] { return Look().FindControl("Watch") != nullptr; }, "the reward's card");
    ExpectEveryControlReachable("ScriptPopupReward", rectangle);
}

TEST_F(Results, TheVideoButtonMakesRoomAgainOnceStarsCanPay) {
    PlayClassic();
    LoseClassicGame();
    AwaitPopup("ContinueUI");
    ASSERT_FALSE(Look().FindControl("ForStars"));
    const Ref<ContinueUI> offer = SceneObject::FindFirst<ContinueUI>();

    SetStars(100);
    // Switching the object off and on makes the offer lay out its buttons again, now with stars to
    // pay.
    offer->Object().SetActive(false);
    offer->Object().SetActive(true);
    game->Wait(1);
    const drive::View view = Look();
    ASSERT_TRUE(view.FindControl("ForStars") && view.FindControl("ForVideo"));
    const Rect stars = view.FindControl("ForStars")->rect;
    const Rect video = view.FindControl("ForVideo")->rect;
    // The buttons may stand in either order as long as they do not overlap sideways.
    EXPECT_TRUE(stars.max.x <= video.min.x || video.max.x <= stars.min.x);
}

}  // namespace
}  // namespace zq::test
