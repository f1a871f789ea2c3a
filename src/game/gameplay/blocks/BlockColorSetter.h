#pragma once

#include <span>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace zq {

class BlockHolder;

/// Colours blocks by row. Each row takes the next step of a cycle that runs through ten colours and back.
struct BlockColorSetter {
    static constexpr Color colorDouble = Color::FromBytes(227, 50, 50);
    static constexpr Color colorGray = Color::FromBytes(122, 122, 122, 122);

    static Color ColorOfStep(int step);
    /// The whole board, from the bottom row up.
    static void SetColor(const std::vector<Ref<BlockHolder>>& holders);
    /// One row. The cycle moves on if any of its blocks took the colour.
    static void ApplyColorsOnBlocks(std::span<BlockHolder* const> row);

    /// The step of the next row, and that of the last.
    static inline int CurrentColorIndex = 0;
    static inline int CurrentStartColorIndex = 0;
};

}  // namespace zq
