/*
 * Reads the packaged tables into their managers and moves game snapshots between the running game
 * and the text store. Saving runs in layers: Save_userdata collects shooter and board,
 * Save_playerData adds the player, and Save_nowData writes the JSON. Loading goes the other way,
 * and a snapshot is handed out only once it has parsed and its board is complete. Snapshot maps a
 * mode to its data, and its null stops the other modes.
 */
#include "game/player/DataManager.h"

#include <filesystem>
#include <utility>

#include <fmt/core.h>

#include "device/storage/Preferences.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Schema.h"
#include "game/frame/STD.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/gameplay/tables/BallDataManager.h"
#include "game/gameplay/tables/MapDataManager.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"

namespace zq {
namespace {

using GameMode = DataManager::GameMode;

constexpr std::string_view kStageMaps = "Json/Map";
constexpr std::string_view kPvpMaps = "Json/PVP_Map";

// For example, "Json/Map" and 0 give "Json/Map/Map0.json".
std::string MapFile(std::string_view folder, std::ptrdiff_t number) {
    return fmt::format("{}/Map{}.json", folder, number);
}

/// A gap in the numbers throws, since skipping a file would shift every later stage.
std::vector<std::string> ReadMapFiles(std::string_view folder) {
    std::error_code missing;
    // With the error code a folder that cannot be opened does not throw here; it counts as zero
    // files.
    const std::filesystem::directory_iterator files(std::filesystem::path(Resources::Folder()) / folder, missing);
    const std::ptrdiff_t count = std::distance(begin(files), end(files));

    std::vector<std::string> texts;
    // The body runs at least once, so an empty folder still asks for Map0 and fails there by name
    // instead of passing as an empty table. With three files it reads Map0, Map1 and Map2.
    do {
        texts.push_back(Resources::Read(MapFile(folder, std::ssize(texts))));
    } while (std::ssize(texts) < count);
    return texts;
}

// Every mode but CLASSIC gets the stage key, so callers first rule out modes without a snapshot.
std::string_view StoreKey(GameMode mode) {
    return mode == GameMode::CLASSIC ? "classicUserData" : "stageUserData";
}

// All three arrays must have one entry per cell; a text can parse as JSON and still hold a shorter
// board.
bool HasWholeBoard(const UserData& snapshot) {
    return snapshot.BlockHpArray.size() == UserData::kCells && snapshot.ObjectTypeArray.size() == UserData::kCells &&
           snapshot.TypeDetailArray.size() == UserData::kCells;
}

}  // namespace

ZQ_BEHAVIOUR(DataManager);

std::string DataManager::PvpMapFile(int number) {
    return MapFile(kPvpMaps, number);
}

void DataManager::Table_Load() {
    if (tableLoaded) return;
    // All files are read before any table is touched, so a missing one leaves the managers as they
    // were.
    const std::vector<std::string> stageMaps = ReadMapFiles(kStageMaps);
    const std::vector<std::string> pvpMaps = ReadMapFiles(kPvpMaps);
    const std::string balls = Resources::Read(kBallTable);

    MapDataManager& maps = *MapDataManager::Instance();
    // After a file that failed, the next try starts afresh, or the files before it would be listed twice.
    maps.data.clear();
    maps.pvpDataMaps.clear();
    for (const std::string& text : stageMaps) maps.MapDataInit(text, false);
    for (const std::string& text : pvpMaps) maps.MapDataInit(text, true);
    BallDataManager::Instance()->BallDataInit(balls);
    // Set last, so that a throw while parsing leaves the next call free to try again.
    tableLoaded = true;
}

UserData* DataManager::Snapshot(GameMode mode) {
    if (mode == GameMode::STAGE) return &stageUserData;
    return mode == GameMode::CLASSIC ? &classicUserData : nullptr;
}

void DataManager::MarkHeld(GameMode mode) {
    (mode == GameMode::CLASSIC ? classicLoadSuccess : stageLoadSuccess) = true;
}

void DataManager::Save_userdata(GameMode mode) {
    UserData* snapshot = Snapshot(mode);
    if (!snapshot) return;
    // Shooter and board fill the snapshot first; Save_playerData below adds the player's part and
    // stores the whole, so storing earlier would write a mixed state.
    BallManager::Instance()->SaveUserdata(*snapshot);
    BlockManager::Instance()->SaveUserdata(*snapshot);
    if (mode == GameMode::CLASSIC) STD::I().SetPLAYING_STAGE(std::to_string(BlockManager::Instance()->Turn));
    MarkHeld(mode);
    Save_playerData(mode);
}

void DataManager::Save_playerData(GameMode mode) {
    if (UserData* snapshot = Snapshot(mode)) PlayerManager::Instance()->SaveUserdata(*snapshot);
    Save_nowData(mode);
}

void DataManager::Save_nowData(GameMode mode) {
    if (const UserData* snapshot = Snapshot(mode)) Net_ST::I().SAVETEXT(StoreKey(mode), ToJson(*snapshot));
}

void DataManager::Load_userData(GameMode mode) {
    UserData* snapshot = Snapshot(mode);
    if (!snapshot) return;
    // The stored classic game is looked for once: exchange sets the flag and returns its old
    // value, so a second call stops here and cannot overwrite the running game.
    if (mode == GameMode::CLASSIC && std::exchange(classicLoadTry, true)) return;
    // Set before reading, since for the stage the flag also means "looked for", even when nothing
    // usable is found.
    if (mode == GameMode::STAGE) stageLoadSuccess = true;

    const std::optional<UserData> stored = FromJson<UserData>(Net_ST::I().LOADTEXT(StoreKey(mode)));
    if (!stored || !HasWholeBoard(*stored)) return;
    *snapshot = *stored;
    BallManager::Instance()->LoadUserdata(*stored);
    PlayerManager::Instance()->LoadUserdata(*stored);
    MarkHeld(mode);
}

void DataManager::CleanUpUserData(GameMode mode) {
    if (mode == GameMode::CLASSIC) ClearUserData_Classic();
    if (mode != GameMode::STAGE) return;
    // Empty arrays fail HasWholeBoard, so a stage snapshot stored in this state would not be
    // loaded. Only the copy in memory changes here.
    stageUserData.BlockHpArray.clear();
    stageUserData.ObjectTypeArray.clear();
    stageUserData.TypeDetailArray.clear();
    stageUserData.BallStartX = 0;
    stageUserData.multipleUsed = false;
    stageUserData.useReattackChance = PlayerState::kStageContinues;
}

// classicLoadTry is left as it is, so clearing does not trigger another look at the store.
void DataManager::ClearUserData_Classic() {
    classicLoadSuccess = false;
    Net_ST::I().SAVETEXT(StoreKey(GameMode::CLASSIC), "");
    classicUserData = {};
}

void DataManager::EndClassicGame() {
    ClearUserData_Classic();
    // The last turn that the main scene shows would be of a game that cannot be played on.
    STD::I().SetPLAYING_STAGE("0");
    // Before the result can be seen, since a kill after the frame has been drawn would leave the game stored.
    device::Preferences::Current().Commit();
}

// Resets memory only and writes nothing to the store. With the flags down, the next load looks
// there again; tableLoaded stays, since the packaged tables do not depend on the account.
void DataManager::ForgetAccount() {
    stageUserData = classicUserData = {};
    classicLoadTry = classicLoadSuccess = stageLoadSuccess = false;
}

}  // namespace zq
