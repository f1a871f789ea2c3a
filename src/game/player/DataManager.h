#pragma once

#include "game/frame/Singleton.h"
#include "game/gameplay/UserData.h"
#include "game/gameplay/board/BlockManager.h"

namespace zq {

/// Loads the packaged maps and the ball table, and keeps a snapshot of the running stage and of the running classic
/// game. The undo item goes back to either; only a classic game resumes after a restart. Duels have no snapshot, and
/// for them the functions that take a mode do nothing.
class DataManager final : public Singleton<DataManager> {
public:
    using GameMode = BlockManager::GameMode;

    // The packaged files that `HackBlocker` checks too.
    static constexpr const char* kBallTable = "Json/BallProduct.json";
    static std::string PvpMapFile(int number);

    /// Works once. When a file is missing it throws an error that names it, and loads nothing.
    void Table_Load();

    /// Takes the whole snapshot and stores it.
    void Save_userdata(GameMode mode);
    /// Refreshes only the player's part of the snapshot, and stores it.
    void Save_playerData(GameMode mode);
    /// Stores the snapshot as it is.
    void Save_nowData(GameMode mode);
    /// Hands the stored snapshot to the shooter and the player. A damaged one counts as none.
    void Load_userData(GameMode mode);
    /// For a new game.
    void CleanUpUserData(GameMode mode);
    void ClearUserData_Classic();
    /// Once a classic game's result has shown: none of it may come back, on whatever road the player takes from there.
    void EndClassicGame();
    /// Back to the snapshots of a launch, for another account.
    void ForgetAccount();

    UserData stageUserData;
    UserData classicUserData;
    /// The stored classic game has been looked for.
    bool classicLoadTry = false;
    /// `classicUserData` holds a game.
    bool classicLoadSuccess = false;
    /// The stage's snapshot has been looked for or saved.
    bool stageLoadSuccess = false;
    bool tableLoaded = false;

private:
    /// Null for a mode that has none.
    UserData* Snapshot(GameMode mode);
    void MarkHeld(GameMode mode);
};

}  // namespace zq
