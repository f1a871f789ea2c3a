#pragma once

#include <cstddef>
#include <vector>

namespace zq {

/// The snapshot of a running game. Some fields are never filled, and only keep the stored form whole.
struct UserData {
    /// The entries of each board array: 11 columns by 13 rows.
    static constexpr std::size_t kCells = 143;

    std::vector<int> BlockHpArray;
    std::vector<int> ObjectTypeArray;
    std::vector<int> TypeDetailArray;
    int nowStage = 0;
    std::vector<int> clearStar;
    int BallCount = 0;
    float BallStartX = 0;
    bool multipleUsed = false;
    std::vector<int> itemUseCount;
    /// The continues that are left.
    int useReattackChance = 0;
    int itemUseAchieve = 0;
    bool bestBreak = false;
    int ClassicScore = 0;
    int ClassicColorIndex = 0;
};

}  // namespace zq
