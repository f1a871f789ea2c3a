#pragma once

#include "engine/ui/layout/Layout.h"

namespace zq {

/// Packs its children by their bounds (see Bounds.h) into rows, downwards from its origin.
class Table : public Layout {
public:
    /// columns (1 by default, 0 for a single row), spacing, align (left, center, right: which side of a row lies on the
    /// origin).
    static void Describe(Schema<Table>& schema);

    /// The gap between neighbours.
    Vec2 Spacing() const { return m_spacing; }

private:
    enum class Align { Left, Center, Right };

    void Arrange(std::span<SceneObject* const> children) const override;
    /// Answers the row's height.
    float ArrangeRow(std::span<SceneObject* const> row, float top) const;

    int m_columns = 1;
    Vec2 m_spacing{0};
    Align m_align = Align::Center;
};

}  // namespace zq
