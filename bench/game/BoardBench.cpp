/*
 * Measures the running game: a frame with many balls in flight, the end of a turn, the loading of
 * the tables, memory over many classic turns, and scene changes. The benchmarks work on the game
 * behind TheGame() and on its managers, so what one leaves there can reach the next. Those that
 * need a board therefore set the mode and stage and load the scene themselves before they measure.
 */
#include <algorithm>

#include <benchmark/benchmark.h>

#include "GameBench.h"
#include "engine/graphics/DrawList.h"
#include "engine/ui/Painter.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/gameplay/tables/MapDataManager.h"
#include "game/player/DataManager.h"
#include "game/player/PlayerManager.h"

namespace zq {
namespace {

using GameMode = BlockManager::GameMode;

void Enter(GameMode mode, int stage) {
    TheGame();
    PlayerManager::Instance()->furtureStage = stage;
    BlockManager::Instance()->SetNowMode(mode);
    TheGame().LoadScene("GameScene_stage");
    TheGame().Wait(1);
}

/// Ten full rows that do not break, and 120 balls.
void ShootAtAFullBoard() {
    TheGame();
    TableData_Map map{
        .startLine = 2, .endLine = 11, .blockLifePagoda = std::vector(10, 9000), .firstBallPos = 5, .ballLife = 120};
    for (int cell = 0; cell < 110; ++cell) map.blockConstell.push_back(cell);
    MapDataManager::Instance()->data.at(0) = map;
    Enter(GameMode::STAGE, 0);
    TheGame().Tap(Vec2(560, 800));
}

void GameFrame(benchmark::State& state) {
    ShootAtAFullBoard();
    // Run before every frame, as each ball's state has to be set again to keep it from coming
    // back. The result, whether all 120 are up, matters only to the wait before the loop.
    const auto keepBallsUp = [] {
        for (const Ref<Ball>& ball : BallManager::Instance()->normalBalls) {
            ball->bounceState = Ball::BounceState::BOUNCE;
            ball->bounceAbleCount = 2;
        }
        return BallManager::Instance()->BallsInFlight() == 120;
    };
    if (!TheGame().WaitUntil(keepBallsUp)) state.SkipWithError("the balls did not all leave");

    DrawList list;
    std::vector<double> frames;
    for ([[maybe_unused]] auto iteration : state) {
        keepBallsUp();
        frames.push_back(Milliseconds([&] {
            TheGame().Step();
            PaintScene(list);
        }));
    }
    // Sorted, the 2000 samples give the median at index 1000 and the 99th percentile at 1980, with
    // 19 samples after it.
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames.at(frames.size() / 2);
    state.counters["p99_ms"] = frames.at(frames.size() * 99 / 100);
    state.counters["draw_calls"] = static_cast<double>(list.batches.size());
    state.SetLabel("targets: 0.5 ms, 2 ms, 30 calls");
}
BENCHMARK(GameFrame)->Iterations(2000)->Unit(benchmark::kMillisecond);

// A turn can end only once per shot, so each pass sets up the board anew, outside the manual time.
// That time is in seconds, hence the division: 4 ms is passed on as 0.004.
void TurnEndWithItsSave(benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) {
        ShootAtAFullBoard();
        state.SetIterationTime(Milliseconds([] {
                                   BallManager::Instance()->ReturnAllBall(true);
                                   TheGame().Step();
                               }) /
                               1000);
    }
    state.SetLabel("target: 4 ms");
}
BENCHMARK(TurnEndWithItsSave)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void LoadAllMapsAndTables(benchmark::State& state) {
    TheGame();
    for ([[maybe_unused]] auto iteration : state) {
        // Emptying the maps and resetting the flag lets every pass load afresh; this clearing is
        // timed too.
        MapDataManager::Instance()->data.clear();
        MapDataManager::Instance()->pvpDataMaps.clear();
        DataManager::Instance()->tableLoaded = false;
        DataManager::Instance()->Table_Load();
    }
    state.SetLabel("target: 50 ms");
}
BENCHMARK(LoadAllMapsAndTables)->Unit(benchmark::kMillisecond);

/// Games of 100 turns, kept alive by the rescue.
void MemoryOverAThousandClassicTurns(benchmark::State& state) {
    const auto playAGame = [] {
        BallManager::Instance()->MakeNewGame();
        for (int turn = 0; turn < 100; ++turn) {
            BlockManager::Instance()->RescueOneTime();
            // The remainder is taken before 60 is added, so x stays within 60 to 659: turn 17
            // gives 629 % 600 + 60 = 89.
            TheGame().Tap(Vec2(60 + turn * 37 % 600, 500));
            TheGame().Wait(3);
            BallManager::Instance()->ReturnAllBall(true);
        }
    };
    Enter(GameMode::CLASSIC, -2);
    // One game is played before the baseline, so that memory taken once and then kept does not
    // count as growth. The figure is the sum over the ten measured games.
    playAGame();
    const double before = ResidentMebibytes();
    for ([[maybe_unused]] auto iteration : state) playAGame();
    state.counters["growth_MiB"] = ResidentMebibytes() - before;
    state.SetLabel("target: flat");
}
BENCHMARK(MemoryOverAThousandClassicTurns)->Iterations(10)->Unit(benchmark::kMillisecond);

void SceneChange(benchmark::State& state) {
    Enter(GameMode::STAGE, 250);
    DrawList list;
    for ([[maybe_unused]] auto iteration : state) {
        // The first step and paint are timed with the load, so work put off until the first frame
        // counts as well.
        TheGame().LoadScene(state.range() == 0 ? "MainScene" : "GameScene_stage");
        TheGame().Step();
        PaintScene(list);
    }
    state.SetLabel(state.range() == 0 ? "to the main scene; target: 100 ms" : "to a stage; target: 100 ms");
}
BENCHMARK(SceneChange)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zq
