/*
 * Checks the way into a duel from the main scene: the leagues and their entry fee, the search
 * popup that can be slid aside, and the developers' panel that drives a match by hand. The tests
 * use the shared duel fixture directly and do their own StartServer and LogIn, since the first one
 * changes the stars and stages before the leagues open. Only the panel test goes on to a paired
 * match.
 */
#include "game/pvp/Duel.h"
#include "game/pvp/PVP_SystemSupport.h"
#include "pvp/DuelTest.h"

namespace zq::test {
namespace {

using Leagues = DuelTest;

TEST_F(Leagues, OpenWithStagesOrStarsAndAskForTheirEntryFee) {
    StartServer();
    LogIn();
    Player().stageMark = 15;
    Net_ST::I().INVEN_GEM = 500;
    OpenLeagues();
    ExpectEveryLabelFits();
    EXPECT_EQ(TextOf("League2/Face/EntryObject/Price"), "30");
    EXPECT_EQ(TextOf("League5/Face/Reward"), "1,000");

    Tap("League3");
    game->Wait(0.5);
    EXPECT_EQ(Look().popups.back(), "ScriptPopupPVP");

    // Confirming the entry fee spends all 500 stars, and the purchase is stored on the server.
    Tap("League4");
    AwaitPopup("ScriptPopupOk");
    Tap("Ok");
    game->Wait(0.5);
    Tap("Ok");
    AwaitPopup("ScriptPopupPVP");
    EXPECT_EQ(Stars(), 0);
    EXPECT_EQ(OnServer("betting_purchase_1"), "true");

    // The league is now open, but with 0 stars its bet of 200 cannot be met, so a notice appears
    // and no search starts.
    Tap("League4");
    AwaitPopup("ScriptPopupOk");
    EXPECT_FALSE(Duel::IsSearching());
    game->Back();
    AwaitPopup("ScriptPopupPVP");

    // Exactly the bet is enough. The stars still read 200 afterwards because searching alone takes
    // nothing.
    Net_ST::I().INVEN_GEM = 200;
    Tap("League4");
    AwaitPopup("PVP_PopupMatching");
    EXPECT_EQ(std::tuple(Duel::Support().BettingMoney, Duel::Support().victoryReward, Stars()),
              std::tuple(200, 400, 200));
}

TEST_F(Leagues, TheSearchSlidesAsideAndBackAndTheBackKeyLeavesIt) {
    StartServer();
    LogIn();
    Search();
    // The second round shows that sliding back leaves the popup able to slide aside again.
    for (int round = 0; round < 2; ++round) {
        Tap("PVP_PopupMatching.Minimize");
        game->Wait(0.4);
        EXPECT_FALSE(Look().FindControl("PVP_PopupMatching.Shutdown"));
        Tap("PVP_PopupMatching.Maximize");
        game->Wait(0.4);
        EXPECT_TRUE(Look().FindControl("PVP_PopupMatching.Shutdown"));
    }

    game->Back();
    AwaitNoPopup("PVP_PopupMatching");
    // The popup's closing is not enough: the search itself must end too, or the player could still
    // be paired.
    Await([] { return !Duel::IsSearching(); }, "the end of the search");
    EXPECT_EQ(Stars(), kStars);
}

TEST_F(Leagues, WhileTheSearchIsAsideTheMainSceneAnswers) {
    StartServer();
    LogIn();
    Search();
    Tap("PVP_PopupMatching.Minimize");
    game->Wait(0.4);
    EXPECT_TRUE(Look().FindControl("SceneMain.Show_Option"));
    Tap("SceneMain.Show_Option");
    Await([&] { return Look().HasPopup("ScriptPopupOption"); }, "the options");
    EXPECT_TRUE(Duel::IsSearching());
    game->Wait(0.3);
    Tap("ScriptPopupOption.Close");
    AwaitNoPopup("ScriptPopupOption");

    Tap("PVP_PopupMatching.Maximize");
    game->Wait(0.4);
    EXPECT_FALSE(Look().FindControl("SceneMain.Show_Option"));
    EXPECT_TRUE(Look().FindControl("PVP_PopupMatching.Shutdown"));
}

TEST_F(Leagues, TheDevelopersPanelDrivesAMatchByHand) {
    StartServer();
    LogIn();
    game->LoadScene("PvpPanelScene");
    const auto dismiss = [&](std::string_view title) {
        AwaitPopup("ScriptPopupOk");
        EXPECT_TRUE(Look().Shows(title)) << title;
        game->Back();
        AwaitNoPopup("ScriptPopupOk");
    };
    // The same button is pressed twice and answers with a different title each time. Both notices
    // must be dismissed before the rival is paired.
    for (const char* title : {"PVP_ROOM", "PVP_IN"}) {
        Tap("ScriptPVPbutton.Sample_PVP_TOGGLE");
        dismiss(title);
    }

    Pair("kr");
    Tap("Emoticon,4");
    EXPECT_THAT(Heard(), testing::ElementsAre("E|4"));
    Say("M|hello");
    dismiss("적이 보낸 메세지");
    // The rival concedes first, so the win reported next agrees with its claim. The verdict then
    // moves 16 points: 1200 to 1216 for the player and 1200 to 1184 for Bob.
    rival->Ask("pvp||end|lost|");
    Tap("ScriptPVPbutton.Sample_PVP_WIN");
    AwaitPopup("ScriptPopupOk");
    EXPECT_TRUE(Look().Shows("me:1200=>1216\nBob:1200=>1184"));
    EXPECT_FALSE(Duel::IsInBattle());
}

}  // namespace
}  // namespace zq::test
