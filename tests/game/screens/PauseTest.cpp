/*
 * Checks that the pause popup holds a game at the moment it opens and gives it back unchanged. It
 * is opened by minimising, by the back key and by its button, during a shot, an aim and a cleared
 * stage.
 */
#include "screens/ScreensTest.h"

namespace zq::test {
namespace {

class Pause : public ScreensTest {
protected:
    void Answer(std::string_view button) {
        AwaitPopup("ScriptPopupPause");
        EXPECT_EQ(State(), TurnState::POPUP);
        Tap(button);
        AwaitNoPopup("ScriptPopupPause");
    }

    // Leaves the shot in flight, so the caller must start a new game before it shoots again.
    void ExpectMinimisingToHoldTheShot() {
        Shoot();
        game->Wait(0.3);
        game->Background();
        game->Foreground();
        Answer("Resume");
        EXPECT_EQ(State(), TurnState::SHOOT);
    }
};

TEST_F(Pause, HoldsAShotAndLetsItGoOn) {
    PlayLongStage();
    Shoot();
    game->Wait(0.3);
    game->Background();
    game->Foreground();
    game->Wait(5);
    // Five seconds would be enough for the balls to arrive, so the untouched 400 shows that time
    // stands still.
    EXPECT_EQ(HpAt(5, 1), 400);
    Answer("Resume");
    EXPECT_EQ(State(), TurnState::SHOOT);
    AwaitTurnEnd();
    // Ten balls hit the middle block once each: 400 - 10 = 390, one row lower.
    EXPECT_EQ(HpAt(5, 2), 390);
}

TEST_F(Pause, HoldsAShotAfterAResultWithoutAnAdAndAfterAVideo) {
    LogIn();
    PlayEasyStage();
    Shoot();
    AwaitPopup("StageClearUI");
    Tap("Next");
    game->Wait(2.2);
    Tap("Next");
    ExpectMinimisingToHoldTheShot();

    PlayHopelessStage();
    Shoot();
    WatchVideo("ForVideo");
    AwaitNoPopup("ContinueUI");
    ExpectMinimisingToHoldTheShot();
}

TEST_F(Pause, DuringAnAimLeavesAGameThatTakesTheNextOne) {
    PlayLongStage();
    Aim(10);
    ASSERT_EQ(State(), TurnState::DRAG);
    game->Back();
    // The finger lifts after the popup has opened, and this must not fire the shot.
    game->Up();
    AwaitPopup("ScriptPopupPause");
    game->Back();
    game->Wait(1);
    EXPECT_THAT(Look().popups, testing::IsEmpty());
    EXPECT_EQ(State(), TurnState::WAIT);
    PlayTurn();
}

TEST_F(Pause, RestartBuildsTheStageAnewAndHomeLeavesInMidShot) {
    PlayLongStage();
    const std::string start = Layout();
    PlayTurn();
    Shoot();
    Tap("PauseButton.DoYourJob");
    Answer("Restart");
    game->Wait(0.5);
    EXPECT_EQ(Layout(), start);

    Shoot();
    Tap("PauseButton.DoYourJob");
    Answer("Home");
    AwaitScene("MainScene");
    PlayLongStage();
    PlayTurn();
    EXPECT_EQ(HpAt(5, 2), 390);
}

TEST_F(Pause, DoesNotOpenOverAClearedStage) {
    PlayEasyStage();
    Shoot();
    // The back key comes between the clear and its result, while no popup is open yet.
    Await([] { return Board().gameCleared; }, "the clear");
    game->Back();
    AwaitPopup("StageClearUI");
    EXPECT_FALSE(Look().HasPopup("ScriptPopupPause"));
}

}  // namespace
}  // namespace zq::test
