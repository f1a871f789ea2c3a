/*
 * Cuts the children into rows and lays each out in two passes: one measures the cells and the row,
 * the next moves them. Bounds rather than pivots are lined up, so pivots may differ.
 */
#include "engine/ui/layout/Table.h"

#include <algorithm>

#include "engine/scene/Schema.h"
#include "engine/ui/layout/Bounds.h"

namespace zq {

ZQ_BEHAVIOUR(Table);

void Table::Describe(Schema<Table>& schema) {
    schema.Field("columns", &Table::m_columns);
    schema.Field("spacing", &Table::m_spacing);
    schema.Choice("align", &Table::m_align, {"left", "center", "right"});
}

void Table::Arrange(std::span<SceneObject* const> children) const {
    for (float top = 0; !children.empty();) {
        const std::size_t count = m_columns > 0 ? std::min<std::size_t>(m_columns, children.size()) : children.size();
        // Rows go down: after a row 40 high with a spacing of 10, the next top is -50.
        top -= ArrangeRow(children.first(count), top) + m_spacing.y;
        children = children.subspan(count);
    }
}

float Table::ArrangeRow(std::span<SceneObject* const> row, float top) const {
    std::vector<Rect> cells;
    // Starting at minus one gap leaves gaps only between cells: widths 30 and 50 with a spacing of
    // 10 make 90.
    Vec2 size{-m_spacing.x, 0};
    for (const SceneObject* child : row) {
        // A child without bounds counts as a point at its position.
        cells.push_back(BoundsInParent(*child).value_or(Rect::Around(child->LocalPosition(), Vec2(0))));
        size = {size.x + m_spacing.x + cells.back().Size().x, std::max(size.y, cells.back().Size().y)};
    }

    // For a row 90 wide this is 0, -45 or -90 for left, center and right.
    float left = -size.x * static_cast<float>(m_align) / 2;
    for (std::size_t index = 0; index < row.size(); ++index) {
        const Rect& cell = cells[index];
        // A shift of the current position, which centres the cell vertically in its row.
        const Vec3 shift{left - cell.min.x, top - size.y / 2 - cell.Centre().y, 0};
        row[index]->SetLocalPosition(row[index]->LocalPosition() + shift);
        left += cell.Size().x + m_spacing.x;
    }
    return size.y;
}

}  // namespace zq
