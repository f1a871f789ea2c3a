#pragma once

#include <vector>

#include "game/gameplay/GlobalDefines.h"

namespace zq {

/// The snapshot of a running game. It is stored as JSON under these names, the unused ones included.
struct UserData {
    /// Cell (x, y) is entry x + 11 y of the three board arrays.
    static constexpr std::size_t kCells = GlobalDefines::g_MapWidth * (GlobalDefines::g_EndLine + 1);

    /// A block's hit points, 1 for an item or an adder, 0 for an empty cell.
    std::vector<int> BlockHpArray;
    /// A block's kind plus 1, 0 for an adder, minus the kind for an item.
    std::vector<int> ObjectTypeArray;
    /// 1 for a doubled square.
    std::vector<int> TypeDetailArray;
    int nowStage = 0;
    std::vector<int> clearStar;
    /// The plain balls of the next shot; 0 in a game stored before they were kept.
    int BallCount = 0;
    float BallStartX = 0;
    bool multipleUsed = false;
    std::vector<int> itemUseCount;
    int useReattackChance = 0;
    int itemUseAchieve = 0;
    bool bestBreak = false;
    int ClassicScore = 0;
    int ClassicColorIndex = 0;
};

}  // namespace zq
