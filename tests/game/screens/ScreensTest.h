#pragma once

#include "game/net/Net_ST.h"
#include "gameplay/BoardTest.h"
#include "support/LocalServer.h"

namespace zq::test {

/// A game scene with its HUD and panels, offline unless a test logs in first.
class ScreensTest : public BoardTest {
protected:
    /// With a new guest account on the real server.
    void LogIn();
    /// A stage that the first shot straight up clears, and one that the first turn loses.
    void PlayEasyStage() { Play(Drawing{.rows = {".....#....."}, .hitPoints = 1}); }
    void PlayHopelessStage();
    /// A stage that takes many turns.
    void PlayLongStage() { Play(Drawing{.rows = {"###########"}, .hitPoints = 400, .balls = 10}); }
    /// Ends turns until the blocks reach the end line.
    void LoseClassicGame();
    /// Taps a control and sits through the video that it starts.
    void WatchVideo(std::string_view control);
    /// Taps OK on the topmost message box, which must show that text.
    void Confirm(std::string_view text);

    static int Stars() { return Net_ST::I().INVEN_GEM; }
    static void SetStars(int stars) { Player().AddStar(stars - Stars()); }
    static TurnState State() { return Balls().GameState(); }

    LocalServer server;
};

}  // namespace zq::test
