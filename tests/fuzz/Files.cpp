// What a packaged or stored file can hold.

#include "base/Files.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "Stage.h"
#include "Target.h"
#include "base/Numbers.h"
#include "engine/scene/Resources.h"
#include "game/frame/settings/AdsSettings.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/frame/settings/GameSettings.h"
#include "game/frame/settings/StoredObject.h"
#include "game/frame/toolkit/DataTable.h"
#include "game/gameplay/UserData.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/gameplay/tables/BallDataManager.h"
#include "game/gameplay/tables/MapDataManager.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"
#include "game/player/StoredForms.h"
#include "game/screens/anim/AF_SPRITE_DATA.h"

namespace zq::fuzz {
namespace {

using GameMode = BlockManager::GameMode;

std::vector<std::string> Packaged(std::initializer_list<const char*> paths) {
    std::vector<std::string> files;
    // A seed that cannot be read throws here, so no target starts with fewer seeds than it names.
    for (const char* path : paths) files.push_back(ReadFile(Resources::DefaultFolder() + "/" + path).value());
    return files;
}

/// Builds the board, and lets a shot fly into it.
void Play(drive::Driver& game, GameMode mode, int stage) {
    // Mode and stage live in singletons and are set before the scene loads. The first wait gives
    // the board time before the tap, the second gives the shot time to fly.
    BlockManager::Instance()->SetNowMode(mode);
    PlayerManager::Instance()->furtureStage = stage;
    game.LoadScene("GameScene_stage");
    game.Wait(0.6);
    game.Tap({420, 640});
    game.Wait(1.2);
}

}  // namespace

Target Animations() {
    return {Packaged({"tirnel/splash.spb", "tirnel/box_video.spb", "tirnel/danger.spb"}), [](std::string_view bytes) {
                AF_SPRITE_DATA data;
                // Only FormatError counts as a refusal; other exceptions leave the target. The
                // object is new for each input, so ids found after a refusal can only come from
                // the refused bytes.
                const bool isTaken = Refusable<FormatError>([&] { data.Parsing(bytes); });
                Require(isTaken || data.animations_id.empty(), "a refused file changes nothing");
            }};
}

Target Settings() {
    return {Packaged({"ClientSettings/BuildSettings.data", "ClientSettings/AdsSettings.data",
                      "ClientSettings/GameSettings.data"}),
            [](std::string_view bytes) {
                // Each reader has its own guard, so a refusal by one does not keep the bytes from
                // the next.
                Refusable<FormatError>([&] { BuildSettings::Read(StoredObject(bytes)); });
                Refusable<FormatError>([&] { AdsSettings::Read(StoredObject(bytes)); });
                Refusable<FormatError>([&] { GameSettings::Read(StoredObject(bytes)); });
            }};
}

Target Tables() {
    // The body does not use stage, but holding it keeps the booted game alive between inputs.
    const auto feed = [stage = std::make_shared<Stage>()](std::string_view bytes) {
        Refusable<FormatError>([&] {
            const DataTable table(bytes);
            // Searches for a value taken from the middle row, so a table that parses has its
            // lookup run as well. The inner guard allows for a table too small to have that cell.
            Refusable<std::out_of_range>([&] { table.FindRow(1, table.Cell(1, table.RowCount() / 2)); });
        });
        // The manager outlives the input, so what the last one loaded is cleared first.
        BallDataManager::Instance()->data.clear();
        Refusable<std::exception>([&] { BallDataManager::Instance()->BallDataInit(bytes); });
    };
    const std::string balls = Resources::Read("Json/BallProduct.json");
    return {{Resources::Read("table/item.u8csv").substr(0, 600), "a,\"b\r\n\"\"c\"\n\nd", balls.substr(0, 1500)}, feed};
}

/// One record of a map file, which is then played.
Target Maps() {
    const auto feed = [stage = std::make_shared<Stage>()](std::string_view bytes) {
        MapDataManager& maps = *MapDataManager::Instance();
        maps.pvpDataMaps.clear();
        // The bytes stand inside an array, so they may hold several records or none. The first one
        // replaces entry 0 before Play starts stage 0. As the list was cleared above, that record
        // can only come from this input.
        const std::string file = fmt::format(R"({{"Map": [{}]}})", bytes);
        if (!Refusable<std::exception>([&] { maps.MapDataInit(file, true); }) || maps.pvpDataMaps.empty()) return;
        maps.data.at(0) = maps.pvpDataMaps.front();
        Play(stage->game, GameMode::STAGE, 0);
    };
    std::vector<std::string> seeds;
    const nlohmann::json file = nlohmann::json::parse(Resources::Read("Json/Map/Map0.json"));
    for (const int stage : {0, 9, 17, 28, 43}) seeds.push_back(file.at("Map").at(stage).dump());
    return {seeds, feed};
}

/// A stored classic game, which is then resumed.
Target Snapshots() {
    const auto stage = std::make_shared<Stage>();
    // A real game has to run before Save_userdata below, because the first seed is what that call
    // stores.
    Play(stage->game, GameMode::CLASSIC, -2);
    const auto feed = [stage](std::string_view bytes) {
        FromJson<UserData_ClearInfo>(bytes);
        FromJson<UserData_BallSkin>(bytes);
        // Only bytes that read as UserData are played; the two reads above just have to survive
        // them.
        if (!FromJson<UserData>(bytes)) return;
        stage->Clear();
        Net_ST::I().SAVETEXT("classicUserData", std::string(bytes));
        // The singleton outlives the scene, so the flag is reset before each resume.
        DataManager::Instance()->classicLoadTry = false;
        Play(stage->game, GameMode::CLASSIC, -2);
    };
    DataManager::Instance()->Save_userdata(GameMode::CLASSIC);
    return {{Net_ST::I().LOADTEXT("classicUserData"), ToJson(UserData_ClearInfo{{3, 1}, 7})}, feed};
}

}  // namespace zq::fuzz
