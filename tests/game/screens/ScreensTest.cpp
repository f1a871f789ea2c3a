/*
 * Supplies the longer steps that the screen tests share: logging in, losing a game, watching a
 * video and answering a message box. They work through the running game and wait for each result
 * before they return.
 */
#include "screens/ScreensTest.h"

#include "game/ads/AdsManager.h"
#include "game/ads/CustomBannerAd.h"
#include "game/frame/ApplicationObject.h"
#include "game/frame/G.h"

namespace zq::test {

void ScreensTest::LogIn() {
    server.Start();
    // The address has to be set before the boot, which takes the options.
    options.server = server.Address();
    Boot();
    // As the main scene does on the way to any game.
    G::Ads().BannerAd()->Activate();
    Net_ST::I().Connect();
    for (const auto step : {&Net_ST::QUICK_JOIN, &Net_ST::QUICK_LOGIN}) {
        const RoutineHandle routine = G::App().Start((Net_ST::I().*step)({}));
        Await([&] { return !routine.IsRunning(); }, "the login");
    }
}

void ScreensTest::PlayHopelessStage() {
    Drawing drawing{.rows = std::vector<std::string>(11, "...........")};
    drawing.rows.back() = "#..........";
    Play(drawing);
}

void ScreensTest::LoseClassicGame() {
    // Stops as soon as a popup replaces the waiting state, or after 20 turns.
    for (int turn = 0; turn < 20 && State() == TurnState::WAIT; ++turn) {
        Shoot();
        game->Wait(0.15);
        Tap("Recall");
        game->Wait(0.5);
    }
}

void ScreensTest::WatchVideo(std::string_view control) {
    Tap(control);
    AwaitPopup("AdScreen");
    game->Wait(3.2);
    // The video may have closed by itself by now.
    if (Look().HasPopup("AdScreen")) Tap("AdScreen.Close");
    AwaitNoPopup("AdScreen");
}

void ScreensTest::Confirm(std::string_view text) {
    AwaitPopup("ScriptPopupOk");
    EXPECT_TRUE(Look().Shows(text)) << text;
    ExpectEveryLabelFits();
    Tap("Ok");
    game->Wait(0.2);
}

}  // namespace zq::test
