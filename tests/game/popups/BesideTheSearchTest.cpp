#include <algorithm>

#include "game/pvp/Duel.h"
#include "pvp/DuelTest.h"

namespace zq::test {
namespace {

class BesideTheSearch : public DuelTest {
protected:
    void SetUp() override {
        // Long enough for the whole walk without an AI opponent.
        StartServer(R"({"matching_AI": 600})");
        LogIn();
        Search();
        Tap("PVP_PopupMatching.Minimize");
        game->Wait(0.4);
    }

    /// Opens a popup with the command, which the drawer holds if it is not on the main screen, and closes it again.
    void Visit(std::string_view command) {
        const std::vector<std::string> before = Look().popups;
        if (!Look().FindControl(command)) {
            Tap("MenuDrawer.Open");
            game->Wait(0.3);
        }
        Tap(command);
        Await([&] { return Look().popups.size() > before.size(); }, command);
        std::vector<std::string> opened = Look().popups;
        for (const std::string& type : before) opened.erase(std::ranges::find(opened, type));
        const std::string popup = opened.front();
        AwaitPopup(popup);
        // Lists fill from the server.
        game->Wait(0.3);
        ExpectEveryControlReachable(popup);
        const auto isClosed = [&] { return Look().popups == before; };
        // A few ask once more before they go.
        for (int presses = 0; presses < 3 && !isClosed(); ++presses) {
            game->Back();
            if (game->WaitUntil(isClosed, 1)) break;
        }
        EXPECT_TRUE(isClosed()) << command;
    }
};

TEST_F(BesideTheSearch, EveryPopupOfTheMainSceneCanBeUsedInFull) {
    for (const std::string_view command :
         {"SceneMain.Open_Chat", "SceneMain.Show_Shop", "SceneMain.Show_BallShop", "SceneMain.Show_Ranking",
          "SceneMain.Show_Mail", "SceneMain.Show_Gacha_Time", "SceneMain.Show_Gacha_Per", "SceneMain.Show_Option",
          "SceneMain.Show_Inven", "SceneMain.Show_Coupon", "SceneMain.Show_Social", "SceneMain.Show_SandMail",
          "SceneMain.Show_LeaveAccount", "SceneMain.Show_Rating", "SceneMain.Show_Message", "SceneMain.Show_Back"}) {
        Visit(command);
    }
    Tap("MenuDrawer.Open");
    game->Wait(0.3);
    ExpectEveryControlReachable("MenuDrawer");
    Tap("Sheet/Close");
    game->Wait(0.3);

    EXPECT_TRUE(Duel::IsSearching());
    Tap("PVP_PopupMatching.Maximize");
    game->Wait(0.4);
    EXPECT_TRUE(Look().FindControl("PVP_PopupMatching.Shutdown"));
}

/// A search that the player begins again from the dialog of the match found against the AI, beside the shop.
class SearchAgain : public DuelTest {
protected:
    void SetUp() override {
        StartServer(R"({"matching_AI": 2})");
        LogIn();
        Search();
    }

    void BeginAgainOnceTheAiIsFound() {
        RushUntil([&] { return Look().HasPopup("PVP_PopupMatchingInfo"); }, "the AI");
        AwaitPopup("PVP_PopupMatchingInfo");
        Tap("MatchInfo/Body/Decline");
        AwaitPopup("PVP_PopupMatching");
    }

    void Minimise() {
        Tap("PVP_PopupMatching.Minimize");
        game->Wait(0.4);
    }

    void OpenTheShop() {
        Tap("SceneMain.Show_Shop");
        AwaitPopup("ScriptPopupShopLite");
        game->Wait(0.3);
    }

    /// The bar is drawn first, so nothing of it lies over the shop, which takes every tap.
    void ExpectTheShopAboveTheBar() {
        EXPECT_THAT(Look().popups, testing::ElementsAre("PVP_PopupMatching", "ScriptPopupShopLite"));
        ExpectEveryControlReachable("ScriptPopupShopLite");
        game->Back();
        AwaitNoPopup("ScriptPopupShopLite");
    }
};

TEST_F(SearchAgain, TheMinimisedBarLiesBeneathTheShopWhicheverOpenedFirst) {
    {
        SCOPED_TRACE("the shop is open when the search begins again");
        Minimise();
        OpenTheShop();
        BeginAgainOnceTheAiIsFound();
        Minimise();
        ExpectTheShopAboveTheBar();
    }
    {
        SCOPED_TRACE("the search begins again, and then the shop opens");
        BeginAgainOnceTheAiIsFound();
        Minimise();
        OpenTheShop();
        ExpectTheShopAboveTheBar();
    }
    Tap("PVP_PopupMatching.Maximize");
    game->Wait(0.4);
    EXPECT_TRUE(Look().FindControl("PVP_PopupMatching.Shutdown"));
}

}  // namespace
}  // namespace zq::test
