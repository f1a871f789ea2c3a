#pragma once

#include <array>

#include "base/Random.h"
#include "engine/physics/Shape.h"

namespace zq::drive {

/// The board as a player pictures it before a shot: cheap to copy, and good for a guess at what an aim would break.
/// Its balls fly one after the other and know no skills, so it is near the game but never the judge of it.
/// Measures are the board's own units.
class Sketch {
public:
    static constexpr int kColumns = 11;
    static constexpr int kRows = 12;

    enum class Thing {
        Nothing,
        Square,
        // By their right angle.
        BottomLeft,
        BottomRight,
        TopRight,
        TopLeft,
        Ghost,
        Tooth,
        RowBomb,
        ColumnBomb,
        CrossBomb,
        BoxBomb,
        Unbreakable,
        // Balls pass through the rest.
        Jump,
        RowBeam,
        ColumnBeam,
        BoxBeam,
        Pit,
        Copy,
        Bounce,
        Pickup,
    };

    struct Cell {
        bool IsBreakable() const { return thing > Thing::Nothing && thing < Thing::Unbreakable; }

        Thing thing = Thing::Nothing;
        int hp = 0;
        /// A ghost that is hidden or a tooth block that is armoured in this turn.
        bool shut = false;
        /// An item that a ball has set off.
        bool used = false;
    };

    struct Flight {
        double landingX = 0;
        double length = 0;
    };

    Cell& At(int column, int row) { return m_cells.at(row).at(column); }
    const Cell& At(int column, int row) const { return m_cells.at(row).at(column); }

    /// Flies one ball from the floor, `degrees` to the right of straight up, and takes off what it hits.
    Flight Shoot(double fromX, double degrees, int power, Random& random);

private:
    struct Ball;
    struct Area;

    Flight Fly(Ball ball, Random& random);
    void Step(Ball& ball, Random& random);
    void Sense(Ball& ball, const Sweep& path, int column, int row, Random& random);
    void Damage(int column, int row, int power);
    void Damage(const Area& area, int power);

    std::array<std::array<Cell, kColumns>, kRows> m_cells{};
};

}  // namespace zq::drive
