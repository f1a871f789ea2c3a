#pragma once

#include <chrono>
#include <fstream>
#include <functional>

#include "base/Log.h"
#include "drive/Driver.h"
#include "game/player/DataManager.h"
#include "support/TemporaryFolder.h"

namespace zq {

/// A process boots the game once, so all the benchmarks of this program share it.
inline drive::Driver& TheGame() {
    static const test::TemporaryFolder folder;
    // Never destroyed: the game's own statics would be gone before its farewells ran.
    static auto* const game = [] {
        Log::SetPrintedLevel(Log::Level::Error);
        auto* driver = new drive::Driver({.dataFolder = folder.Path(), .seed = 1});
        DataManager::Instance()->Table_Load();
        return driver;
    }();
    return *game;
}

inline double Milliseconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double ResidentMebibytes() {
    double pages = 0;
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return pages / 256;
}

}  // namespace zq
