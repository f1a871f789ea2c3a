#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

/// Places its active children on a regular lattice, at its start and whenever it is asked to.
class Grid : public Behaviour {
public:
    /// step ([x, y] from cell to cell; a negative y goes down), columns (0 for a single row), origin (the first cell),
    /// centred (centres each row on x instead).
    static void Describe(Schema<Grid>& schema);

    void Reposition();
    /// At the next late step, when rows destroyed in this frame are gone.
    void RepositionLater();
};

}  // namespace zq
