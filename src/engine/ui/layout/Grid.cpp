/*
 * Turns each child's index into a column and a row, and these into a position by step and origin.
 */
#include "engine/ui/layout/Grid.h"

#include <algorithm>

#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(Grid);

void Grid::Describe(Schema<Grid>& schema) {
    schema.Field("step", &Grid::m_step);
    schema.Field("origin", &Grid::m_origin);
    schema.Field("columns", &Grid::m_columns);
    schema.Field("centred", &Grid::m_isCentred);
}

void Grid::Arrange(std::span<SceneObject* const> children) const {
    const int count = static_cast<int>(children.size());
    // Without children this may be 0, but then the loop with its divisions doesn't run.
    const int columns = m_columns > 0 ? m_columns : count;
    for (int index = 0; index < count; ++index) {
        Vec2 cell(index % columns, index / columns);
        // Only the last row can be shorter: of 5 children in 3 columns it holds 2, which centring
        // puts at -0.5 and 0.5 steps.
        const int rowLength = std::min(columns, count - index / columns * columns);
        if (m_isCentred) cell.x -= static_cast<float>(rowLength - 1) / 2;
        const Vec2 position = m_origin + cell * m_step;
        children[index]->SetLocalPosition(position.x, position.y);
    }
}

}  // namespace zq
