#pragma once

#include "engine/scene/Behaviour.h"
#include "game/gameplay/GlobalDefines.h"

namespace zq {

/// Whatever stands in a cell of the board. Holders are pooled: an inactive one is free.
class MapHolder : public Behaviour {
public:
    static void Describe(Schema<MapHolder>& schema);

    /// Moves by columns and rows, staying on the board. The grid changes at once, and the object glides after it.
    void MovePos(int columns, int rows);
    bool IsOnBoard() const { return Object().IsActive(); }

    int mapX = 0;
    int mapY = 0;
    // Added to the next move.
    int waveX = 0;
    int waveY = 0;
    bool moving = false;
    /// Takes no part in the grid.
    bool fakeHolder = false;
    GlobalDefines::g_HolderKind holderKind = GlobalDefines::g_HolderKind::NONE;
    /// Its place in its pool.
    int id = 0;

protected:
    virtual void BeforeWave() {}
    virtual void AfterWave() {}
    /// It has stepped onto the end line.
    virtual void OverTrigger() {}

private:
    Routine MoveVisualize();
};

}  // namespace zq
