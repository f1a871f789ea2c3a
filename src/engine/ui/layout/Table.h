#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

/// Packs its active children by the bounds of their widgets, downwards from its origin, at its start and on request.
class Table : public Behaviour {
public:
    /// columns (1 by default, 0 for a single row), spacing, align (left, center, right: which side lies on the origin).
    static void Describe(Schema<Table>& schema);

    void Reposition();
    /// At the next late step, when rows destroyed in this frame are gone.
    void RepositionLater();
};

}  // namespace zq
