/*
 * Covers the main scene for a player without a server: title and terms, practice, the Back button,
 * the notices that a network is needed, the ad-free look, the rating counter and the labels in
 * several languages. Most cases go through Enter(), which taps the title away and waits for the
 * loaded player; those about the title or the terms take these steps themselves. Stored values are
 * set after Boot and before Enter, so that the start-up reads them.
 */
#include "device/Application.h"
#include "device/services/Links.h"
#include "engine/scene/Scenes.h"
#include "game/frame/STD.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/net/reports/TrackingDataReport.h"
#include "game/screens/map/StageUI.h"
#include "main/MainSceneTest.h"

namespace zq::test {
namespace {

using MainOffline = MainSceneTest;

TEST_F(MainOffline, TheTitleShowsOnceAndNoGameStartsBeforeThePlayerIsLoaded) {
    Launch();
    AwaitScene("MainScene");
    game->Wait(2);
    EXPECT_EQ(Scene()->m_UI_SATATE, SceneMain::UI_STATE::CREATED);
    EXPECT_FALSE(Look().FindControl("TempStageSelector.StageGo"));
    // Calls the stage start directly, since its button is not shown yet. The player is not loaded,
    // so the scene must stay.
    SceneObject::FindFirst<StageUI>()->GoStage(0);
    game->Wait(2);
    EXPECT_EQ(Look().scene, "MainScene");

    Tap("MainBGUI.EnterToMain");
    AwaitReady();
    EXPECT_EQ(Player().itemCount_hpHalf, 1);
    EXPECT_EQ(Net_ST::I().LOADTEXT("IS_FIRST_PLAY"), "false");

    // The second visit gets ready without a tap on the title, and the app start is still counted
    // once.
    game->LoadScene("MainScene");
    AwaitReady();
    EXPECT_FALSE(Look().FindControl("MainBGUI.EnterToMain"));
    EXPECT_EQ(TrackingDataReport::AppOpenCount.Get(), 1);
}

TEST_F(MainOffline, TermsRefusedInTheMainSceneLeadBackToTheStart) {
    options.locale = "ko_KR";
    // Goes straight to the main scene, so the terms are asked for there and not on the way in.
    Boot().LoadScene("MainScene");
    Tap("MainBGUI.EnterToMain");
    AwaitPopup("ScriptPopupPolicy");
    game->Back();
    AwaitPopup("ScriptPopupOk");
    // While the notice is open the scene still waits for the terms; only Ok leads back to the
    // start.
    EXPECT_EQ(Scene()->m_UI_SATATE, SceneMain::UI_STATE::CHECK_POLICY);
    Tap("Ok");
    AwaitScene("CiScene");
    EXPECT_FALSE(STD::I().MAINMENU_POLICY());
}

TEST_F(MainOffline, PracticeStartsAClassicGameWhateverWasPlayedBefore) {
    Enter();
    // A stage left over from earlier must be replaced, here by -2, and the mode must be CLASSIC
    // before the game scene has loaded.
    Player().furtureStage = 7;
    Choose("SceneMain.Show_Tutorial");
    EXPECT_EQ(Player().furtureStage, -2);
    EXPECT_EQ(BlockManager::Instance()->NowMode(), BlockManager::GameMode::CLASSIC);
    AwaitScene("GameScene");
}

TEST_F(MainOffline, BackClosesTheDrawerAndThenAsksWhetherToQuit) {
    Enter();
    Tap("MenuDrawer.Open");
    game->Wait(0.3);
    game->Back();
    game->Wait(0.5);
    // The first Back is used up by the drawer and must not open the exit question as well.
    EXPECT_THAT(Look().popups, testing::IsEmpty());
    EXPECT_TRUE(Look().FindControl("TempStageSelector.StageGo"));

    game->Back();
    AwaitPopup("ScriptPopupExit");
    EXPECT_FALSE(device::Application::ExitCode());
    Tap("Ok");
    Await([] { return device::Application::ExitCode().has_value(); }, "the end");
}

TEST_F(MainOffline, TheShopAndTheDuelSayThatTheyNeedTheNetwork) {
    Enter();
    Tap("SceneMain.Show_Shop");
    AwaitPopup("ScriptPopupOk");
    EXPECT_TRUE(Look().Shows("Offline"));
    game->Back();
    AwaitNoPopup("ScriptPopupOk");

    STD::I().m_myNick = "comet";
    Net_ST::I().m_FLAG = "de";
    Tap("SceneMain.Open_PVP_Popup");
    // The duel does not give up at once as the shop does: after 9 seconds there is still no
    // notice, and it comes later.
    game->Wait(9);
    EXPECT_FALSE(Look().HasPopup("ScriptPopupOk"));
    AwaitPopup("ScriptPopupOk");
    game->Back();
    // The tap needs the stage button, so it shows that the failed duel has left the main scene
    // usable.
    Tap("TempStageSelector.StageGo");
}

TEST_F(MainOffline, APlayerWithoutAdsHasAnotherTitleAndMarker) {
    Boot();
    // Two separate keys, spelled "True" and "true".
    Net_ST::I().SAVETEXT("no_ads", "True");
    Net_ST::I().SAVETEXT("PRIVATE_VALUE_no_ads", "true");
    Enter();
    for (const char* shown : {"NoAdsTitle", "NoAds"}) EXPECT_TRUE(SceneObject::Find(shown)) << shown;
    for (const char* hidden : {"NormalTitle", "Normal", "NativeAd"}) EXPECT_FALSE(SceneObject::Find(hidden)) << hidden;
}

TEST_F(MainOffline, TheRatingCounterAndTheMediaButtonKeepTheirTurns) {
    Enter();
    // The counter goes 0, 1, 2 and back to 0. "end" is final, and text that is no number, such as
    // "soon", becomes "end" too.
    for (const auto& [stored, next] : {std::pair("0", "1"), {"2", "0"}, {"end", "end"}, {"soon", "end"}, {"1", "2"}}) {
        Net_ST::I().SAVETEXT("FIVE_STAR_VIEW", stored);
        Scene()->Show_FiveStar();
        EXPECT_EQ(Net_ST::I().LOADTEXT("FIVE_STAR_VIEW"), next);
    }

    const std::vector<std::string>& opened = device::Links::Current().opened;
    for (int press = 0; press < 3; ++press) Scene()->Click_Media();
    // Three presses open two links, so one turn of the button opens none. The reference taken
    // above sees links added later.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_THAT(opened.back(), testing::HasSubstr("social"));
}

TEST_F(MainOffline, EveryLabelFitsInLongAndRightToLeftLanguages) {
    for (const char* locale : {"de_DE", "ar_EG", "ru_RU", "th_TH"}) {
        options.locale = locale;
        // Each language gets a run of its own, because the locale is set before the launch.
        EarlierRun([&] {
            Enter();
            Tap("MenuDrawer.Open");
            game->Wait(0.3);
            ExpectEveryLabelFits();
        });
    }
}

}  // namespace
}  // namespace zq::test
