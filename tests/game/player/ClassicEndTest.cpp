#include <cstdlib>

#include <unistd.h>

#include "game/frame/STD.h"
#include "game/frame/main/SceneMain.h"
#include "game/player/DataManager.h"
#include "game/popups/ranking/ScriptPopupMultiRanking.h"
#include "screens/ScreensTest.h"

namespace zq::test {
namespace {

/// A classic game that has reached its result, and the roads that lead to classic again.
class ClassicEnd : public ScreensTest {
protected:
    /// No new game has come so far.
    static constexpr int kTurnsPlayed = 3;

    /// Until the result shows, with the offer of a continue run out.
    void LoseToTheResult() {
        PlayClassic("GameScene");
        while (Board().Turn < kTurnsPlayed) PlayTurn();
        LoseClassicGame();
        AwaitPopup("ContinueUI");
        Await([&] { return Look().HasPopup("GameOverUI"); }, "the result", 30);
        game->Wait(0.5);
    }

    void EnterMainScene() {
        Launch();
        AwaitScene("MainScene");
        Tap("MainBGUI.EnterToMain");
        Await(
            [] {
                const Ref<SceneMain> scene = SceneObject::FindFirst<SceneMain>();
                return scene && scene->m_UI_SATATE == SceneMain::UI_STATE::READY_TOUCH && Player().isAccountLoaded;
            },
            "the main scene");
        game->Wait(0.5);
    }

    /// A new classic game is on the board, and the Classic badge shows its turn once the player is back.
    void ExpectNewGame() {
        Await([&] { return Look().scene != "MainScene" && Look().FindControl("TouchArea") != nullptr; },
              "a game scene");
        EXPECT_LT(Board().Turn, kTurnsPlayed);
        EXPECT_FALSE(Board().DangerousCheck(1));
        EXPECT_EQ(Player().classicScore, 0);
        EXPECT_EQ(Player().ContinueChance_Classic, 2);
        EXPECT_EQ(State(), TurnState::WAIT);
        PlayTurn();
        const int turn = Board().Turn;
        game->LoadScene("MainScene");
        AwaitScene("MainScene");
        game->Wait(1);
        EXPECT_EQ(TextOf("Classic/Face/Turn/Amount"), std::to_string(turn));
    }

    void StartFromTheMainScene(std::string_view road) {
        if (road == "Practice") {
            Tap("MenuDrawer.Open");
            game->Wait(0.3);
            Tap("SceneMain.Show_Tutorial");
        } else {
            Tap("Classic");
        }
    }
};

TEST_F(ClassicEnd, TheRankingsPlayStartsANewGame) {
    LogIn();
    // As the main scene has on the way to any game.
    Player().isAccountLoaded = true;
    STD::I().m_myNick = "nova";
    LoseToTheResult();
    Tap("Ranking");
    AwaitPopup("ScriptPopupMultiRanking");
    // The banner of the result lies over the middle of the button, so it is pressed by its handler.
    SceneObject::FindFirst<ScriptPopupMultiRanking>()->GameStart();
    AwaitNoPopup("ScriptPopupMultiRanking");
    ExpectNewGame();
}

TEST_F(ClassicEnd, AGameKilledOnItsResultIsOverAtTheNextLaunchWhicheverButtonStartsClassic) {
    for (const std::string_view road : {"Classic", "Practice"}) {
        SCOPED_TRACE(road);
        const TemporaryFolder device;
        options.dataFolder = device.Path();
        EarlierRun([&] {
            LoseToTheResult();
            // As a kill, the moment the result shows: nothing more is written.
            _exit(EXIT_SUCCESS);
        });
        EarlierRun([&] {
            EnterMainScene();
            EXPECT_EQ(Look().FindLabel("Classic/Face/Turn/Amount"), nullptr);
            StartFromTheMainScene(road);
            ExpectNewGame();
        });
    }
}

}  // namespace
}  // namespace zq::test
