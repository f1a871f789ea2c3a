#pragma once

#include <optional>

#include "base/DateTime.h"
#include "game/frame/Singleton.h"

namespace zq {

class PVP_Timer;
class PVP_UserInfo;

/// Runs one duel, from the moment both sides are known until its result is decided: fewer blocks left wins, once both
/// have shot or the time is up.
class PVP_System final : public Singleton<PVP_System> {
public:
    /// Records who plays.
    static void InitUserData(bool isAI);
    /// Goes to the game scene, unless the match has been decided meanwhile.
    void StartBattle();

    /// Ends the match and decides it, once.
    void GameOver();
    /// Ends the match on this device and clears the board. The result popup does the rest.
    void ResetPvpGame();
    void PVP_Result();
    void Surrender();
    /// Leaves the match without a result popup, ready for the next. A verdict that comes later is still settled.
    void Abandon();

    /// Watches the player's own connection during a match against a person.
    void SelfNetworkCheck();
    void StopSelfNetworkCheck() const { _selfNetCheckCoroutine.Stop(); }
    void StopCoroutines();

    bool CheckTimeOver() const;
    bool CheckUserEnd() const;
    bool GameStarted() const { return gameStarted; }
    bool IsGameOvered() const { return gameOver; }

    /// The player's side and the opponent's. They are absent outside a duel's game scene.
    Ref<PVP_UserInfo> user1;
    Ref<PVP_UserInfo> user2;

private:
    void OnFrame() override;
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationFocus(bool hasFocus) override;

    void GoToGameScene();
    Routine SettingPVP();
    void StartMatch();
    Routine GameOverCheckCoroutine();
    void TimeOver();
    Routine DecideOnFinalCounts();
    Routine StackDisconectTime();
    /// What every way of ending has in common.
    void StopMatch();

    Ref<PVP_Timer> timer;
    RoutineHandle m_setUp;
    RoutineHandle _gameOverCheckCoroutine;
    RoutineHandle m_finalCounts;
    RoutineHandle _selfNetCheckCoroutine;
    bool gameOver = false;
    bool gameOverChecking = false;
    /// The game scene's objects are bound, and its board is this match's.
    bool dataInited = false;
    bool gameStarted = false;
    /// When the application was paused during play.
    std::optional<DateTime> _pauseTime;
};

}  // namespace zq
