#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace zq {

/// The ranges that a generated map would be drawn from.
struct TableData_MapSeed {
    int index = 0;
    int startLine_Min = 0, startLine_Max = 0;
    int endLine_Min = 0, endLine_Max = 0;
    int blockCount_Min = 0, blockCount_Max = 0;
    int itemCount_Min = 0, itemCount_Max = 0;
    int herockCount_Min = 0, herockCount_Max = 0;
    int reverseBowl_Min = 0, reverseBowl_Max = 0;
    std::vector<int> blockTypePie;
    std::vector<int> itemTypePie;
    int blockLife_Min = 0, blockLife_Max = 0;
    int firstBallPos_Min = 0, firstBallPos_Max = 0;
    int ballLife = 0;
};

/// Reserved, like the seed: maps are made by the pack tool, never at run time.
class MapGenerator final : public Behaviour {};

}  // namespace zq
