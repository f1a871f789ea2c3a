/*
 * Plays whole sessions through the visible controls, from launch to cleared stages and back home,
 * to see that progress survives restarts and passes between device and server. A case without
 * GoOnline has no server address; GoOnline has to run before the launch that should use it.
 * EarlierRun stands for a former session, and the shared check afterwards is that the third stage
 * is next.
 */
#include "base/Random.h"
#include "device/Application.h"
#include "main/MainSceneTest.h"
#include "support/LocalServer.h"

namespace zq::test {
namespace {

/// From the launch on, by nothing but what a player sees and does.
class Journey : public MainSceneTest {
protected:
    void GoOnline() {
        server.SwitchOffLaunchPopups();
        server.Start();
        options.server = server.Address();
    }

    void ShootUntilCleared() {
        constexpr int kMostShots = 40;
        const auto isCleared = [this] { return Look().FindControl("StageClearUI.NextGame") != nullptr; };
        game->Wait(1);
        for (int shot = 0; shot < kMostShots; ++shot) {
            // The taps cycle through x 100, 270, 440 and 610, so that a block missed from one
            // direction is hit from another.
            game->Tap(Vec2(100 + 170 * (shot % 4), 760));
            if (game->WaitUntil(isCleared, 12)) return game->Wait(2);
        }
        // Throwing stops the whole case, where a fatal assertion would only leave this helper and
        // let the caller tap on.
        throw std::runtime_error("the stage is not cleared");
    }

    void PlayTwoStagesAndGoHome() {
        Enter();
        Tap("Slot_0");
        AwaitScene("GameScene_stage");
        ShootUntilCleared();
        Tap("StageClearUI.NextGame");
        ShootUntilCleared();
        Tap("StageClearUI.GoToHome");
        AwaitScene("MainScene");
        AwaitReady();
        ExpectThirdStageIsNext();
    }

    void ExpectThirdStageIsNext() const {
        // Slots count from 0: with two stages cleared, the third is Slot_2 and the fourth is not
        // offered yet.
        EXPECT_TRUE(Look().FindControl("Slot_2"));
        EXPECT_FALSE(Look().FindControl("Slot_3"));
    }

    LocalServer server;
};

TEST_F(Journey, OfflineProgressOutlastsARestartAndReachesTheServerLater) {
    EarlierRun([&] { PlayTwoStagesAndGoHome(); });
    EarlierRun([&] {
        Enter();
        ExpectThirdStageIsNext();
    });
    GoOnline();
    Enter();
    ExpectThirdStageIsNext();
    // An empty list means that nothing is left waiting for upload.
    EXPECT_EQ(Net_ST::I().LOADTEXT("PRIVATE_UP_LIST"), "");
}

TEST_F(Journey, OnlineProgressComesBackFromTheServer) {
    GoOnline();
    EarlierRun([&] { PlayTwoStagesAndGoHome(); });
    Boot();
    // Overwrites the device's copy with no cleared stages, so the third stage can only come from
    // the server.
    StoreProgress(0);
    Enter();
    ExpectThirdStageIsNext();
}

TEST_F(Journey, RandomTapsOnTheMainSceneBreakNothing) {
    GoOnline();
    Enter();
    // Controls that would lead out of the main scene are skipped, as the scene is checked after
    // every move.
    const auto leaves = [](const std::string& call) {
        return call.ends_with("Show_Back") || call.ends_with("Show_LeaveAccount") || call.ends_with("DoYourJob") ||
               call.ends_with("StageGo") || call.ends_with("Show_Tutorial") || call.ends_with("Show_Option");
    };
    Random random(3);
    for (int move = 0; move < 400; ++move) {
        const drive::View view = Look();
        // The exit popup is answered with Back, since its Ok would quit. The check for no controls
        // must precede the random index below.
        if (view.HasPopup("ScriptPopupExit") || view.controls.empty() || random.Range(0, 5) == 0) {
            game->Back();
        } else if (const auto& control = view.controls[random.Range(0, static_cast<int>(view.controls.size()))];
                   std::none_of(control.calls.begin(), control.calls.end(), leaves)) {
            for (int taps = random.Range(1, 3); taps > 0; --taps) game->Tap(control.rect.Centre());
        }
        // A tap may have opened the browser; this brings the player back before the next move.
        device::Application::Return(device::Application::Absence::InBrowser);
        game->Wait(random.Range(0.0F, 0.4F));
        ASSERT_EQ(Look().scene, "MainScene") << move;
    }

    // Popups can be stacked after the last move, so Back is pressed until the stage button shows,
    // 20 times at most.
    for (int press = 0; press < 20 && !Look().FindControl("TempStageSelector.StageGo"); ++press) {
        game->Back();
        game->Wait(2);
    }
    EXPECT_TRUE(Look().FindControl("TempStageSelector.StageGo"));
}

}  // namespace
}  // namespace zq::test
