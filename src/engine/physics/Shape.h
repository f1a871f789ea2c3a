#pragma once

#include <array>
#include <optional>
#include <span>

#include <glm/ext/vector_double2.hpp>

#include "engine/scene/Math.h"

namespace zq {

/// The solver works in double precision, so that its tolerances can stay far below what the scene's floats resolve.
using Point = glm::dvec2;

/// A circle that moves along a straight line.
struct Sweep {
    Point End() const { return origin + direction * length; }

    Point origin;
    double radius;
    /// Of length 1.
    Point direction;
    double length;
};

struct Touch {
    double distance;
    /// Of the surface, pointing at the circle.
    Point normal;
    bool isCorner;
};

/// A circle, or a convex polygon of up to four corners, in the world.
struct Shape {
    static Shape Circle(Point centre, double radius);
    /// The corners go round in either direction.
    static Shape Polygon(const Transform& placement, std::span<const Vec2> localCorners);

    struct Separation {
        /// From the surface to the point; negative inside.
        double distance;
        /// The shortest way out of the shape.
        Point normal;
    };
    Separation SeparationOf(Point point) const;

    /// Where the sweep first presses into the shape. A circle that overlaps it already touches at distance 0 if it is
    /// on its way in, and not at all if it is on its way out.
    std::optional<Touch> FirstTouch(const Sweep& sweep) const;

    int count = 0;
    /// Counter-clockwise.
    std::array<Point, 4> corners{};
    /// Of the edge from each corner to the next.
    std::array<Point, 4> normals{};
    double radius = 0;
    Point min{0};
    Point max{0};
};

}  // namespace zq
