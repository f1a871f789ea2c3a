#pragma once

#include <vector>

namespace zq {

/// The triangles are named by their turn in degrees.
enum class MinimapBlockType { NONE, TETRA, DOUBLE, TRI_0, TRI_90, TRI_180, TRI_270, BOMB_BOX, BOMB_X, BOMB_Y, BOMB_CROSS };

/// By column, and then by line of the map.
using MinimapGrid = std::vector<std::vector<MinimapBlockType>>;

}  // namespace zq
