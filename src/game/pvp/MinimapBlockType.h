#pragma once

#include <array>
#include <vector>

#include "game/gameplay/GlobalDefines.h"

namespace zq {

enum class MinimapBlockType {
    NONE,
    TETRA,
    DOUBLE,
    TRI_0,
    TRI_90,
    TRI_180,
    TRI_270,
    BOMB_BOX,
    BOMB_X,
    BOMB_Y,
    BOMB_CROSS
};

/// By line of the map, then column.
using Minimap = std::vector<std::array<MinimapBlockType, GlobalDefines::g_MapWidth>>;

}  // namespace zq
