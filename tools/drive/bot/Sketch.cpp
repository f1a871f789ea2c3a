/*
 * Simulates a shot on a rough copy of the board and changes its cells as it goes. `Shoot` starts a
 * ball and `Fly` repeats `Step`, which moves it to the nearest wall or block, or one stride on,
 * then deals damage and lets the items along the way act. Two paths lead back in: a copy item
 * starts another `Fly`, and a broken bomb calls `Damage` again. Since damage stays, later shots on
 * the same sketch meet the board that earlier ones left; a caller comparing shots needs a fresh
 * copy for each.
 */
#include "drive/bot/Sketch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace zq::drive {
namespace {

using Thing = Sketch::Thing;

constexpr double kCellWidth = 65;
constexpr double kCellHeight = 66;
// The columns are centred on x = 0.
constexpr double kLeft = -kCellWidth * Sketch::kColumns / 2;
constexpr double kCeiling = 444;
constexpr double kWall = 360;
constexpr double kLaunchY = -406;
constexpr double kBallRadius = 5.12;
// Measured between the centres of ball and item: 29.12.
constexpr double kItemReach = 24 + kBallRadius;
constexpr float kJumpDegrees = 70;
constexpr float kCopyDegrees = 8;
/// The game steers a ball that flies flatter than this.
constexpr double kLeastClimb = 0.1;
// Shorter than a cell on purpose of the search: with the ball's radius on both ends a stride spans
// at most 62.24, so it touches no more than two columns and two rows.
constexpr double kStride = 52;
/// Nobody follows a ball further than this in their head.
constexpr int kMostSteps = 200;
// Takes any positive hit points to zero or below without overflowing.
constexpr int kBlast = std::numeric_limits<int>::max();

// Clockwise from straight up: 0 gives (0, 1) and 90 gives (1, 0).
Point Heading(double degrees) {
    return {std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees))};
}

Point CentreOf(int column, int row) {
    return {kLeft + (column + 0.5) * kCellWidth, kCeiling - (row + 0.5) * kCellHeight};
}

int ColumnAt(double x) {
    return std::clamp(static_cast<int>((x - kLeft) / kCellWidth), 0, Sketch::kColumns - 1);
}

/// `kRows` below the last row.
int RowAt(double y) {
    // The extra row matters to `Area::ForEach`: a path wholly below the board then visits no cell
    // instead of the last row.
    return std::clamp(static_cast<int>((kCeiling - y) / kCellHeight), 0, Sketch::kRows);
}

/// Around the origin.
const Shape& ShapeOf(Thing thing) {
    static const std::array<Shape, 5> shapes = [] {
        const Transform cell{{kCellWidth / 2, 0}, {0, kCellHeight / 2}};
        // The corners run anticlockwise from the top left, with the first two repeated, so any
        // three in a row form a triangle. Starting at 0, 1, 2 and 3, the right angle lies bottom
        // left, bottom right, top right and top left, which must stay the order of `Thing`.
        const std::array<Vec2, 6> ring{{{-1, 1}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}};
        const auto polygon = [&](int from, int count) {
            return Shape::Polygon(cell, std::span(ring).subspan(from, count));
        };
        return std::array{polygon(0, 4), polygon(0, 3), polygon(1, 3), polygon(2, 3), polygon(3, 3)};
    }();
    // Whatever comes after the triangles, bombs included, is struck as a full cell.
    return shapes[thing <= Thing::TopLeft ? static_cast<int>(thing) - static_cast<int>(Thing::Square) : 0];
}

bool IsSolid(const Sketch::Cell& cell) {
    return cell.thing == Thing::Unbreakable || (cell.IsBreakable() && (cell.thing != Thing::Ghost || !cell.shut));
}

/// The nearest side wall or ceiling within one stride; a touch without a normal when there is none.
Touch NextWall(Point position, Point direction) {
    Touch next{kStride, Point(0), false};
    const auto consider = [&](double room, double speed, Point normal) {
        // Compares room / speed with the distance without dividing. 20 units of room at a speed of
        // 0.5 are hit after 40, within the stride of 52. A ball slightly past a wall touches it at
        // distance 0 instead of moving back.
        if (speed > 0 && room < next.distance * speed) next = {std::max(room, 0.0) / speed, normal, false};
    };
    consider(kWall - kBallRadius - position.x, direction.x, {-1, 0});
    consider(kWall - kBallRadius + position.x, -direction.x, {1, 0});
    consider(kCeiling - kBallRadius - position.y, direction.y, {0, -1});
    return next;
}

}  // namespace

struct Sketch::Ball {
    Point position;
    Point direction;
    int power;
    // A copy is made after this is cleared and inherits it, so one shot yields at most one copy.
    bool mayCopy = true;
    bool mayGainBounce = true;
    // A bounce in hand, spent when the ball next falls below the launch line.
    bool bounces = false;
    bool lost = false;
    double flown = 0;
};

/// Both ends included.
struct Sketch::Area {
    static Area Row(int row) { return {0, kColumns - 1, row, row}; }
    static Area Column(int column) { return {column, column, 0, kRows - 1}; }
    static Area Box(int column, int row) { return {column - 1, column + 1, row - 1, row + 1}; }
    static Area Along(const Sweep& sweep) {
        const auto [left, right] = std::minmax({sweep.origin.x, sweep.End().x});
        const auto [low, high] = std::minmax({sweep.origin.y, sweep.End().y});
        // Rows count downwards while y grows upwards, so the high end gives the top row.
        return {ColumnAt(left - sweep.radius), ColumnAt(right + sweep.radius), RowAt(high + sweep.radius),
                RowAt(low - sweep.radius)};
    }

    template <class Visit>
    void ForEach(Visit visit) const {
        // Areas may reach past the board, as a box around a corner cell does; they are trimmed
        // here.
        for (int row = std::max(top, 0); row <= std::min(bottom, kRows - 1); ++row) {
            for (int column = std::max(left, 0); column <= std::min(right, kColumns - 1); ++column) visit(column, row);
        }
    }

    int left;
    int right;
    int top;
    int bottom;
};

Sketch::Flight Sketch::Shoot(double fromX, double degrees, int power, Random& random) {
    return Fly({{fromX, kLaunchY}, Heading(degrees), power}, random);
}

Sketch::Flight Sketch::Fly(Ball ball, Random& random) {
    for (int step = 0; step < kMostSteps && !ball.lost; ++step) {
        // The ball is home once it falls below the launch line, unless it can spend a bounce to
        // turn up again.
        if (ball.position.y < kLaunchY && ball.direction.y < 0) {
            if (!std::exchange(ball.bounces, false)) break;
            ball.direction.y = -ball.direction.y;
        }
        Step(ball, random);
    }
    return {ball.position.x, ball.flown};
}

void Sketch::Step(Ball& ball, Random& random) {
    if (std::abs(ball.direction.y) < kLeastClimb) {
        // Keeps the sign of the climb, so a nearly level ball is steered the way it was already
        // heading.
        ball.direction = glm::normalize(Point(ball.direction.x, std::copysign(kLeastClimb, ball.direction.y)));
    }
    Touch next = NextWall(ball.position, ball.direction);
    Sweep path{ball.position, kBallRadius, ball.direction, next.distance};
    const Area near = Area::Along(path);

    std::optional<std::pair<int, int>> struck;
    near.ForEach([&](int column, int row) {
        const Cell& cell = At(column, row);
        if (!IsSolid(cell)) return;
        // The shapes lie around the origin, so the path is moved instead of the shape.
        const Sweep local{path.origin - CentreOf(column, row), path.radius, path.direction, path.length};
        if (const auto touch = ShapeOf(cell.thing).FirstTouch(local)) {
            next = *touch;
            // Each touch shortens the path, so the cells that follow are tested only up to it and
            // the last touch kept is the nearest.
            path.length = touch->distance;
            struck = {column, row};
        }
    });

    ball.position = path.End();
    // Without a touch the normal is zero and the direction stays as it is.
    ball.direction = glm::reflect(ball.direction, next.normal);
    ball.flown += path.length;
    // A shut cell that is solid still turns the ball but loses nothing.
    if (struck && !At(struck->first, struck->second).shut) Damage(struck->first, struck->second, ball.power);
    near.ForEach([&](int column, int row) {
        if (At(column, row).thing > Thing::Unbreakable) Sense(ball, path, column, row, random);
    });
}

void Sketch::Sense(Ball& ball, const Sweep& path, int column, int row, Random& random) {
    const Point toItem = CentreOf(column, row) - path.origin;
    const double along = std::clamp(glm::dot(toItem, path.direction), 0.0, path.length);
    // Counts only a path that starts outside the reach and comes within it. A ball that starts 40
    // away and passes at 10 sets the item off; if its next step starts at 10, it does not do so
    // again.
    const bool enters = glm::length(toItem) > kItemReach && glm::length(toItem - path.direction * along) <= kItemReach;
    if (!enters) return;

    Cell& item = At(column, row);
    item.used = true;
    switch (item.thing) {
        case Thing::RowBeam: return Damage(Area::Row(row), ball.power);
        case Thing::ColumnBeam: return Damage(Area::Column(column), ball.power);
        case Thing::BoxBeam: return Damage(Area::Box(column, row), ball.power);
        case Thing::Jump: ball.direction = Heading(random.Range(-kJumpDegrees, kJumpDegrees)); return;
        case Thing::Pit: ball.lost = true; return;
        // Only the first such item gives a bounce; later ones neither add one nor take it away.
        case Thing::Bounce: ball.bounces |= std::exchange(ball.mayGainBounce, false); return;
        case Thing::Copy:
            if (std::exchange(ball.mayCopy, false)) {
                Ball copy = ball;
                copy.direction = Heading(glm::degrees(std::atan2(ball.direction.x, ball.direction.y)) +
                                         random.Range(-kCopyDegrees, kCopyDegrees));
                // The copy flies to its end before the original moves on, which then meets the
                // cells as the copy left them.
                Fly(copy, random);
            }
            return;
        default: return;
    }
}

void Sketch::Damage(int column, int row, int power) {
    Cell& cell = At(column, row);
    if (!cell.IsBreakable()) return;
    cell.hp -= power;
    if (cell.hp > 0) return;

    // The cell is emptied before its blast spreads. Two row bombs in one row would otherwise set
    // each other off without end.
    const Thing broken = std::exchange(cell, Cell{}).thing;
    if (broken == Thing::RowBomb || broken == Thing::CrossBomb) Damage(Area::Row(row), kBlast);
    if (broken == Thing::ColumnBomb || broken == Thing::CrossBomb) Damage(Area::Column(column), kBlast);
    if (broken == Thing::BoxBomb) Damage(Area::Box(column, row), kBlast);
}

// Beams and blasts pass through here without a look at `shut`, so they also hurt cells that a
// ball's touch does not.
void Sketch::Damage(const Area& area, int power) {
    area.ForEach([&](int column, int row) { Damage(column, row, power); });
}

}  // namespace zq::drive
