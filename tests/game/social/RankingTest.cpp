/*
 * Checks the reward rules and the countdown text on their own, and then the ranking popups against
 * a real server. Other players' ratings and scores are put in before a popup opens, over the wire
 * or straight into the database, and Vega is ranked among them. Opening the rating popup also pays
 * out a reward mail, so the tests of those mails compare the stars before and after.
 */
#include "base/Numbers.h"
#include "base/Text.h"
#include "engine/scene/Calendar.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/popups/ranking/ScriptPopupMultiRanking.h"
#include "game/popups/ranking/ScriptPopupRanking.h"
#include "game/popups/ranking/ScriptPopupRanking_Detail.h"
#include "game/screens/PopupParent.h"
#include "social/SocialTest.h"
#include "wire/MailTitles.h"

namespace zq::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using RewardRules = GameTest;

TEST_F(RewardRules, HoldUpToTheirThresholds) {
    Boot();
    // A Standing is the number of players, the rank and the points. Rank 3 of 28 is 10.7 percent
    // and meets a limit of 10, while 3 of 27, 11.1 percent, does not. The last case has no players
    // to divide by, and then a rank that, multiplied by 100 in 32 bits, would wrap to a negative
    // number and meet the limit of 0.
    const struct {
        const char* rule;
        Standing earns, misses;
        int amount;
    } cases[] = {
        {"A위 이내|10|gem:5,gold:100", {20, 10, 0}, {20, 11, 0}, 5},
        {"A위 이외|10|xyz:1,101:2,gem:3", {20, 11, 0}, {20, 10, 0}, 2},
        {"A점 이상|500|xyz:3", {20, 20, 500}, {20, 1, 499}, 3},
        {"A% 이내|10|heart:1", {28, 3, 0}, {27, 3, 0}, 1},
        {"anything|0|gem:7", {0, 5, 0}, {1, 2'000'000'000, 0}, 7},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.rule);
        MSG_paser fields(each.rule);
        const RewardRule rule = RewardRule::Read(fields);
        EXPECT_TRUE(rule.HoldsFor(each.earns));
        EXPECT_FALSE(rule.HoldsFor(each.misses));
        // Nor does the same standing without a rank, which the server pays nothing.
        EXPECT_FALSE(rule.HoldsFor({each.earns.userCount, 0, each.earns.point}));
        // The first item that the game knows gives the amount: "xyz:1,101:2,gem:3" yields 2. With
        // none known, as in "xyz:3", the 3 is still kept.
        EXPECT_EQ(rule.item_count, each.amount);
    }
}

TEST_F(RewardRules, CountDownInUtc) {
    Boot();
    Calendar::Set(DateTime(2027, 1, 4, 12, 29, 40));
    // The targets are in UTC: from 12:29:40 to 18:00 two days on is 2d 5h 30m 20s, and an offset
    // of nine hours must not change that. Seconds are dropped, and so are zero hours ("1d 30m ").
    // For a target 2d 2h 29m 40s in the past, only the minutes remain.
    Calendar::SetUtcOffset(9 * 3600);
    EXPECT_EQ(CountdownTo("2027-01-06-18"), "2d 5h 30m ");
    EXPECT_EQ(CountdownTo("2027-01-05-13"), "1d 30m ");
    EXPECT_EQ(CountdownTo("2027-01-02-10"), "-29m ");
    EXPECT_EQ(CountdownTo(""), "");
    EXPECT_THROW(CountdownTo("soon"), FormatError);
}

class Rankings : public SocialTest {
protected:
    // Returns without settling, so that a test can act on the popup before its requests are
    // answered.
    Ref<ScriptPopupMultiRanking> OpenScores() {
        return game->Open("Prefabs/Ui_Popup/PopupMultiRanking")->Get<ScriptPopupMultiRanking>();
    }
};

TEST_F(Rankings, RatingsFillThePodiumAndLeadToTheirRewards) {
    const struct {
        const char* nick;
        int rating;
        const char* flag;
    } players[] = {{"Altair", 1500, "de"}, {"Deneb", 1400, "../icon"}, {"Rigel", 1300, "br"}, {"Mira", 1100, "jp"}};
    for (const auto& player : players) {
        Join(player.nick).Ask(fmt::format("se||flag|{}", player.flag));
        SetPoints(server, player.nick, "elo_point", player.rating);
    }
    SetPoints(server, "Vega", "elo_point", 1250);

    TapAndSettle("SceneMain.Show_Ranking");
    EXPECT_THAT(TextsOf("Label_<#112>닉네임"), ElementsAre("Altair", "Deneb", "Rigel", "Vega", "Mira"));
    // Vega's 1250 is fourth, after Rigel's 1300. The first three rows show no number here, Vega's
    // says "my" and Mira's says 5.
    EXPECT_THAT(TextsOf("Label_<#112>순위"), ElementsAre("my", "5"));
    EXPECT_EQ(TextOf("Place_2nd/Nick"), "Deneb");
    EXPECT_EQ(TextOf("Own/Point"), "1250");
    // The minutes depend on how long the run has taken, so only days and hours are compared.
    EXPECT_THAT(TextOf("Countdown"), testing::StartsWith("6d 11h "));
    EXPECT_EQ(STD::I().PLAYING_RANK(), 4);
    ExpectEveryLabelFits();

    TapAndSettle("Rewards");
    EXPECT_THAT(Look().popups, ElementsAre("ScriptPopupRanking_Detail"));
    EXPECT_THAT(TextsOf("Label_순위"), ElementsAre("1 Rank Higher", "3 Rank Higher", "10 Rank Higher",
                                                   "1300 Score Higher", "In the 50% Rank"));
    EXPECT_THAT(TextsOf("Label_갯수"), ElementsAre("x500", "x300", "x150", "x80", "x30"));
}

TEST_F(Rankings, ANicknameThatWouldDisguiseItselfIsShownWithoutTheDisguise) {
    Join("Altair");
    SetPoints(server, "Altair", "elo_point", 1500);
    // As a server restored from a file that was written before it refused such names.
    RunSql(server, "UPDATE private_values SET value = '\u202Eriatla\x1B' WHERE name = 'nick' AND value = 'Altair'");
    TapAndSettle("SceneMain.Show_Ranking");
    EXPECT_EQ(TextOf("Place_1st/Nick"), "riatla");
    EXPECT_THAT(TextsOf("Label_<#112>닉네임"), testing::Contains("riatla"));
    for (const auto& label : Look().labels) EXPECT_FALSE(HasDisguising(label.text)) << label.path;
}

TEST_F(Rankings, APlayerWithoutADuelHasNoRankAndEarnsNothing) {
    for (const bool isAnyoneRanked : {false, true}) {
        SCOPED_TRACE(isAnyoneRanked ? "among others" : "among nobody");
        if (isAnyoneRanked) {
            Join("Altair");
            SetPoints(server, "Altair", "elo_point", 1500);
        }
        TapAndSettle("SceneMain.Show_Ranking");
        // Vega shows 1200 points but has no duel, so Altair alone is counted.
        EXPECT_EQ(TextOf("Players"), isAnyoneRanked ? "1" : "0");
        EXPECT_EQ(TextOf("Own/Rank"), "-");
        EXPECT_EQ(TextOf("Own/Point"), "1200");
        const Ref<ScriptPopupRanking> popup = SceneObject::FindFirst<ScriptPopupRanking>();
        EXPECT_FALSE(popup->Object().Child("Body/Own/Reward")->IsActive());
        TapAndSettle("Close");
        AwaitNoPopup("ScriptPopupRanking");
    }
}

TEST_F(Rankings, TheRewardListShowsTheFirstRewardThatNamesAnItemAsItWasSent) {
    const Ref<ScriptPopupRanking_Detail> list =
        game->Open("Prefabs/Ui_Popup/PopupRanking_Detail")->Get<ScriptPopupRanking_Detail>();
    list->Init("랭킹 보상",
               "3|A위 이외|50|heart:3|A점 이상|7|xyz:1,999:4,gold:020,gem:5|A% 이내|5|xyz:1|2027-01-10-00");
    // Reported within Init, before any waiting. The unknown number 999 is an error, while the
    // unknown word xyz is passed over silently.
    EXPECT_THAT(errors.Take(), ElementsAre(testing::HasSubstr("[id:999]")));
    Settle();
    EXPECT_THAT(TextsOf("Label_순위"), ElementsAre("50 Rank Lower", "7 Score Higher", "?"));
    EXPECT_THAT(TextsOf("Label_아이템명"), testing::IsSupersetOf({"Hearts", "Gold"}));
    // The amount stays text, so 020 does not become 20. The first known item wins, hence no "x5"
    // from the gem that follows the gold.
    EXPECT_THAT(TextsOf("Label_갯수"), testing::IsSupersetOf({"x3", "x020"}));
    EXPECT_FALSE(Look().Shows("x5"));
}

TEST_F(Rankings, TheNewestRewardMailIsPaidOnceAndOtherMailsStay) {
    Post(wire::kRankRewardTitle, "gem:7");
    Post(wire::kRankRewardTitle, "gem:150");
    Post("i:Gift", "gem:1000");
    const int stars = Net_ST::I().INVEN_GEM;

    TapAndSettle("SceneMain.Show_Ranking");
    // This opening pays the newest reward mail alone: 150, not 157. The gift's 1000 stars are no
    // ranking reward and stay unclaimed.
    Acknowledge("150 stars");
    EXPECT_EQ(Net_ST::I().INVEN_GEM, stars + 150);
    EXPECT_EQ(TextOf("Own/Point"), "1200");
    TapAndSettle("Close");

    // The other voucher outlasts the mailbox's own claiming and tidying.
    TapAndSettle("SceneMain.Show_Mail");
    EXPECT_THAT(TextsOf("Label_타이틀"), testing::IsSupersetOf({"Gift", "Ranking rewards"}));
    Tap("ReceiveAll");
    Acknowledge("You have claimed everything in your mail.");
    TapAndSettle("DeleteRead");
    Tap("Ok");
    Acknowledge("The mail has been deleted.");
    EXPECT_THAT(TextsOf("Label_타이틀"), ElementsAre("Ranking rewards"));
}

TEST_F(Rankings, ARewardMailGoesWhateverItsAmountSaysAndOnlyANumberIsPaid) {
    const struct {
        const char* goods;
        const char* box;
        int granted;
    } cases[] = {
        {"gem:10,", "10 stars", 10},
        {"", "0 stars", 0},
        {"gem:lots", nullptr, 0},
    };
    // Counts the mails of every account. No other player joins in this test, so paying Vega can
    // bring it to 0.
    const std::string countRewardMails =
        fmt::format("SELECT count(*) FROM mails WHERE title = '{}'", wire::kRankRewardTitle);
    for (const auto& each : cases) {
        SCOPED_TRACE(each.goods);
        Post(wire::kRankRewardTitle, each.goods);
        const int stars = Net_ST::I().INVEN_GEM;

        TapAndSettle("SceneMain.Show_Ranking");
        if (each.box) {
            Acknowledge(each.box);
        } else {
            EXPECT_FALSE(Look().HasPopup("ScriptPopupOk"));
            // An amount that cannot be read is reported and pays nothing, yet the mail goes all
            // the same, so it cannot fail again at the next opening.
            EXPECT_THAT(errors.Take(), ElementsAre(testing::HasSubstr("lots")));
        }
        EXPECT_EQ(Net_ST::I().INVEN_GEM, stars + each.granted);
        EXPECT_EQ(RunSql(server, countRewardMails), "0");
        TapAndSettle("Close");
        AwaitNoPopup("ScriptPopupRanking");
    }
}

TEST_F(Rankings, ScoresAreUploadedAndListedByTab) {
    Join("Altair").Ask("se||score_week|60|score_best|61");
    Join("Deneb").Ask("se||score_week|20|score_best|90");
    // Vega's own score, which must be in place before it is uploaded. On the weekly tab it falls
    // between Altair's 60 and Deneb's 20.
    BlockManager::Instance()->Turn = 42;

    const Ref<ScriptPopupMultiRanking> popup = OpenScores();
    Settle();
    // Two calls in a row must still give a single set of rows.
    popup->RankCall();
    popup->RankCall();
    Settle();
    // The last of each is the player's own line.
    EXPECT_THAT(TextsOf("Label_닉네임"), ElementsAre("Altair", "Vega", "Deneb", "Vega"));
    EXPECT_THAT(TextsOf("Label_갯수"), ElementsAre("300", "200", "200", "200"));
    ExpectEveryLabelFits();

    TapAndSettle("Best");
    EXPECT_THAT(TextsOf("Label_점수"), ElementsAre("90", "61", "42", "42"));
    EXPECT_THAT(TextsOf("Label_갯수"), IsEmpty());
    // Still the weekly rank: on this tab Vega's 42 is third.
    EXPECT_EQ(STD::I().PLAYING_RANK(), 2);

    // Differs from -2, so that the check below proves that the tap sets it.
    Player().furtureStage = 5;
    Tap("ScriptPopupMultiRanking.GameStart");
    EXPECT_EQ(Player().furtureStage, -2);
    EXPECT_EQ(BlockManager::Instance()->NowMode(), BlockManager::GameMode::CLASSIC);
    AwaitScene("GameScene");

    Settle();
    SceneObject::FindFirst<PopupParent>()->RankingPopup();
    Await([&] { return TextsOf("Label_닉네임").size() == 4; }, "the ranking in the game scene");
}

TEST_F(Rankings, ClosingDuringTheCheckLeavesNoCurtain) {
    for (int mail = 0; mail < 10; ++mail) Post("m:Hello");
    const Ref<ScriptPopupMultiRanking> popup = OpenScores();
    // Fetched while the popup still exists, to look afterwards for what it left behind.
    const Ref<SceneObject> holder = popup->Object().Parent();
    popup->OnBestTabClicked();
    popup->OnWeeklyTabClicked();
    // The popup and one curtain, though two tabs were pressed.
    EXPECT_EQ(holder->ChildCount(), 2);
    popup->Object().Destroy();
    Settle();
    EXPECT_EQ(holder->ChildCount(), 0);
}

TEST_F(Rankings, TheSameTabShowsTheOfflineViewOnceTheConnectionHasGone) {
    Join("Altair").Ask("se||score_week|60|score_best|61");
    const Ref<ScriptPopupMultiRanking> popup = OpenScores();
    Settle();
    popup->RankCall();
    Settle();
    const std::string players = TextOf("Players");
    EXPECT_THAT(TextsOf("Label_닉네임"), testing::Contains("Altair"));
    popup->OnWeeklyTabClicked();
    // Checked without settling: while connected, pressing the open tab again must not clear the
    // rows even for a moment.
    EXPECT_EQ(TextOf("Players"), players);
    EXPECT_THAT(TextsOf("Label_닉네임"), testing::Contains("Altair"));

    game->SetNetwork(false);
    Settle();
    popup->OnWeeklyTabClicked();
    Settle();
    EXPECT_EQ(TextOf("Own/Label_순위"), "N/A");
    EXPECT_EQ(TextOf("Players"), "?");
    EXPECT_THAT(TextsOf("Label_닉네임"), ElementsAre("Vega"));
}

TEST_F(Rankings, OfflineThereArePlaceholdersAndNoRewards) {
    // The connection goes before the popup opens, so there is no earlier ranking to show.
    game->SetNetwork(false);
    Settle();
    OpenScores();
    Settle();
    EXPECT_EQ(TextOf("Own/Label_순위"), "N/A");
    EXPECT_EQ(TextOf("Players"), "?");
    TapAndSettle("Rewards");
    EXPECT_EQ(TextOf("Empty/Message"), "There are no rewards to show.");
}

}  // namespace
}  // namespace zq::test
