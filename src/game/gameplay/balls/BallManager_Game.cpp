/*
 * Starts, restarts, continues and ends games. The start methods load what is stored for the mode
 * and meet in GameStart1, which sets up the board, then the launch point, then the balls. Retry
 * takes the balls back and calls the MakeNewGame of its mode; both versions share BeginRestart,
 * deal balls, build rows and save. The launch point is set before balls are dealt in each of these
 * paths, because new balls are placed at it.
 */
#include "game/gameplay/balls/BallManager.h"

#include <algorithm>

#include <fmt/core.h>

#include "game/gameplay/UserData.h"
#include "game/gameplay/blocks/BlockColorSetter.h"
#include "game/gameplay/board/DeadLineWarning.h"
#include "game/gameplay/tables/BallDataManager.h"
#include "game/gameplay/tables/MapDataManager.h"
#include "game/net/reports/TrackingDataReport.h"
#include "game/player/DataManager.h"
#include "game/player/PlayerManager.h"

namespace zq {
namespace {

constexpr int kRowsWonByAContinue = 3;
/// Games are reported during a player's first few launches only.
constexpr int kLaunchesReported = 5;

}  // namespace

void BallManager::GameStart() {
    DataManager& stored = *DataManager::Instance();
    const GameMode mode = BlockManager::Instance()->NowMode();
    if (mode == GameMode::CLASSIC && !stored.classicLoadSuccess) stored.Load_userData(mode);
    // Sets the stored launch x, or that of an empty record, before GameStart1 reads it back from
    // `shootPoint`. The ball count is not taken over here.
    if (mode == GameMode::CLASSIC) LoadUserdata(stored.classicLoadSuccess ? stored.classicUserData : UserData{});
    // Nothing to go on with: a new game, with its own score and continues, whatever was played before.
    if (mode == GameMode::CLASSIC && !stored.classicLoadSuccess) PlayerManager::Instance()->GameOver();
    if (mode == GameMode::STAGE && !stored.stageLoadSuccess) stored.Load_userData(mode);
    // A stage is always built anew, whatever was left of the last one.
    if (mode == GameMode::STAGE) PlayerManager::Instance()->ContinueChance_Stage = PlayerState::kStageContinues;
    GameStart1();
}

void BallManager::GameStart_PVP() {
    GameStart1();
}

void BallManager::GameStart1() {
    PlayerManager& player = *PlayerManager::Instance();
    BlockManager& board = *BlockManager::Instance();
    player.BallResourceInit();
    normalBall = BallDataManager::Instance()->data.at(0);
    StopLaunching();
    shootFreeze = false;

    // Read before the board stores itself again with the balls of whatever was played last.
    DataManager& stored = *DataManager::Instance();
    const int savedBalls = stored.classicLoadSuccess ? stored.classicUserData.BallCount : 0;
    board.GameStart1();
    // The parent moves by half the difference in size: a ball 4 units larger than the base size
    // raises it by 2.
    ballTransform->SetLocalPosition(
        {0, GlobalDefines::g_BallParentY + (normalBallSize - GlobalDefines::g_BallBaseSize) / 2, 0});
    gameState = TurnState::WAIT;
    if (board.NowMode() == GameMode::CLASSIC) {
        constexpr int kFarBeyondAnyGame = 100'000;
        SetLaunchPoint(shootPoint.x);
        // A stored count outside 1 to 100,000 is not used. The count is then worked out from the
        // board: turn 10 with 3 adders still on it gives 10 + 1 - 3 = 8 balls, and the result is
        // at least 1.
        if (savedBalls > 0 && savedBalls <= kFarBeyondAnyGame) {
            InitBallCount(savedBalls);
        } else {
            // A game stored without its balls: every row brought one adder, and those that are gone were collected.
            InitBallCount(std::max(std::clamp(board.Turn, 0, kFarBeyondAnyGame) + 1 - board.GetAdderCount(), 1));
        }
        // Writes a count that was worked out, or cut down to fit, back to the record, so that the
        // next start finds it there.
        if (stored.classicUserData.BallCount != normalBallCount) {
            stored.classicUserData.BallCount = normalBallCount;
            stored.Save_nowData(GameMode::CLASSIC);
        }
        // Comes after InitBallCount, which drops the doubled balls and makes the originals that
        // the copies are taken from.
        if (GetMultiplyUsed(GameMode::CLASSIC)) ApplyDoubleBalls();
    } else if (board.NowMode() == GameMode::STAGE || board.NowMode() == GameMode::PVP) {
        if (board.NowMode() == GameMode::STAGE) player.stageScore = 0;
        saveMultipied_pvp = false;
        DealMapBalls();
    }
    player.GameStart();
}

// Brings both points together. During a turn they may differ: the first ball down moves
// `shootPoint`, while the balls still to be launched leave from `realshootPoint`. The height goes
// back to 0.
void BallManager::SetLaunchPoint(float x) {
    shootPoint = realshootPoint = {x, 0};
    ShootArrow->SetLocalPosition({shootPoint, 0});
}

void BallManager::DealMapBalls() {
    const TableData_Map& map = BlockManager::Instance()->nowMap;
    // A changed duel map is still played, and its first shot must leave from the board.
    SetLaunchPoint(GlobalDefines::CellPosition(std::clamp(map.firstBallPos, 0, GlobalDefines::g_MapWidth - 1), 0).x);
    InitBallCount(map.ballLife);
}

// Clears what a broken-off turn leaves behind. A `shootFreeze` left on would hold the next shot
// before its first ball.
void BallManager::BeginRestart() {
    ShootTypeRecover();
    StopLaunching();
    shootFreeze = false;
    gameState = TurnState::WAIT;
    BlockColorSetter::CurrentColorIndex = 0;
    BlockManager::Instance()->GameOver();
    BlockManager::Instance()->warning->DisableAll();
}

void BallManager::MakeNewGame() {
    BlockManager& board = *BlockManager::Instance();
    BeginRestart();
    // Sent before the mode changes, because the report and the stored stage number depend on the
    // mode that is being left.
    Send_Death_Stage();
    board.SetNowMode(GameMode::CLASSIC);
    SetMultiplyUsed(GameMode::CLASSIC, false);
    SetLaunchPoint(0);
    // Reads the mode to decide which owned balls take part, so it follows SetNowMode.
    InitBallCount(1);

    PlayerManager::Instance()->GameOver();
    board.CreateWave(2);
    DataManager::Instance()->Save_userdata(GameMode::CLASSIC);
    PlayerManager::Instance()->GameStart();
}

void BallManager::MakeNewGame(int stage) {
    BlockManager& board = *BlockManager::Instance();
    // An unknown stage throws here, before the stored game is wiped.
    const TableData_Map& map = MapDataManager::Instance()->data.at(stage);
    DataManager::Instance()->CleanUpUserData(GameMode::STAGE);
    BeginRestart();
    board.InitByMapData(map, false, true);
    // Takes the launch column and the number of balls from the board's `nowMap`, so the map is
    // handed to the board first.
    DealMapBalls();
    Send_Death_Stage();

    PlayerManager::Instance()->GameOver();
    BlockColorSetter::SetColor(board.blockHolders);
    board.WaveBlocks(1);
    DataManager::Instance()->Save_userdata(GameMode::STAGE);
    PlayerManager::Instance()->GameStart();
}

void BallManager::Retry() {
    const BlockManager& board = *BlockManager::Instance();
    PlayerManager& player = *PlayerManager::Instance();
    // A tie is stored as well. This runs before MakeNewGame, whose GameOver call closes the
    // finished game for the player.
    if (board.NowMode() == GameMode::CLASSIC && player.classicScore >= player.bestscore) {
        player.bestscore = player.classicScore;
        Start(SaveAndLog({{"best_score", std::to_string(player.bestscore)}}));
    }

    m_buttons->SetActive(false);
    // Passing false takes the balls back without counting the turn. It does nothing unless a shot
    // or the popup is going on.
    ReturnAllBall(false);
    SetMultiplyUsed(board.NowMode(), false);
    if (board.NowMode() == GameMode::STAGE) MakeNewGame(board.nowMap.index);
    if (board.NowMode() == GameMode::CLASSIC) MakeNewGame();
    m_buttons->SetActive(true);
}

// Uses up one continue in a classic or stage game and returns with nothing changed when none is
// left. In other modes no continue is counted. The rows are broken before the state goes back to
// WAIT and the warning is worked out again.
void BallManager::ReAttak() {
    BlockManager& board = *BlockManager::Instance();
    PlayerManager& player = *PlayerManager::Instance();
    if (board.NowMode() == GameMode::CLASSIC || board.NowMode() == GameMode::STAGE) {
        int& chances =
            board.NowMode() == GameMode::CLASSIC ? player.ContinueChance_Classic : player.ContinueChance_Stage;
        if (chances <= 0) return;
        --chances;
    }
    board.BreakRollUp(kRowsWonByAContinue);
    gameState = TurnState::WAIT;
    board.WarningUpdate();
}

void BallManager::GameOver() {
    gameState = TurnState::POPUP;
    continuePopup->SetActive(true);
    EndGame();
}

void BallManager::EndGame() {
    DataManager& stored = *DataManager::Instance();
    const GameMode mode = BlockManager::Instance()->NowMode();
    if (mode == GameMode::CLASSIC ? !stored.classicLoadTry : !stored.stageLoadSuccess) stored.Save_playerData(mode);
}

void BallManager::Send_Death_Stage() {
    if (const int launches = TrackingDataReport::AppOpenCount.Get(); launches <= kLaunchesReported) {
        TrackingDataReport::Report().LogAdd(fmt::format("{}회차_{}_플레이_횟수", launches, PlayerManager::ModeWord()),
                                            1);
    }
    if (BlockManager::Instance()->NowMode() == GameMode::STAGE) {
        // The mark counts from 0 and the stored number from 1: mark 4 is stored as "5".
        Start(SaveAndLog({{"death_stage", std::to_string(PlayerManager::Instance()->stageMark + 1)}}));
    }
}

// Also notes the count in `m_storedBallCount`, which InitBallCount sets too, so that it holds the
// count last stored or dealt.
void BallManager::SaveUserdata(UserData& snapshot) {
    snapshot.BallStartX = shootPoint.x;
    snapshot.BallCount = normalBallCount;
    m_storedBallCount = normalBallCount;
}

void BallManager::LoadUserdata(const UserData& snapshot) {
    constexpr float kFarthest = 343;
    // A stored x outside the field is pulled to its edge: 400 becomes 343.
    shootPoint.x = realshootPoint.x = std::clamp(snapshot.BallStartX, -kFarthest, kFarthest);
}

}  // namespace zq
