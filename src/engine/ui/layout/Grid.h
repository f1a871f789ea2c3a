#pragma once

#include "engine/ui/layout/Layout.h"

namespace zq {

/// Places its children on a regular lattice.
class Grid : public Layout {
public:
    /// step ([x, y] from cell to cell; a negative y goes down), columns (0 for a single row), origin (the first cell),
    /// centred (centres each row on the origin's x instead).
    static void Describe(Schema<Grid>& schema);

private:
    void Arrange(std::span<SceneObject* const> children) const override;

    Vec2 m_step{100, -100};
    Vec2 m_origin{0};
    int m_columns = 0;
    bool m_isCentred = false;
};

}  // namespace zq
