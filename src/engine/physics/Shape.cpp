/*
 * Answers how far a point is from a shape and where a moving circle first touches it. A circle is
 * stored as one corner with a radius, a polygon as counter-clockwise corners with outward normals
 * and radius 0. The sweep is solved as a moving point against the shape grown by the circle's
 * radius: edges shift outwards and corners become arcs.
 */
#include "engine/physics/Shape.h"

#include <algorithm>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace zq {
namespace {

// A quarter turn counter-clockwise. Applied to an outward normal it gives the direction in which
// the edge runs: (0, 1) becomes (-1, 0) on a top edge.
Point Along(Point normal) {
    return {-normal.y, normal.x};
}

// Meets a point's path with a circle of radius `reach` round the corner. From 5 away, heading
// straight at it with reach 1, the discriminant is 25 - 25 + 1 = 1 and the distance 5 - 1 = 4.
std::optional<Touch> TouchCorner(Point corner, double reach, const Sweep& sweep) {
    const Point offset = sweep.origin - corner;
    const double closing = -glm::dot(offset, sweep.direction);
    const double discriminant = closing * closing - glm::dot(offset, offset) + reach * reach;
    // Leaving, missing and merely grazing are no touch. A centre exactly on the corner also ends
    // here, so the vector normalised below is never zero.
    if (closing <= 0 || discriminant <= 0) return std::nullopt;

    const double distance = std::max(closing - std::sqrt(discriminant), 0.0);
    if (distance > sweep.length) return std::nullopt;
    return Touch{distance, glm::normalize(offset + sweep.direction * distance), true};
}

std::optional<Touch> TouchEdge(Point from, Point to, Point normal, const Sweep& sweep) {
    const double closing = -glm::dot(sweep.direction, normal);
    const double height = glm::dot(sweep.origin - from, normal);
    // Compared before dividing: at height 5 with radius 1 and closing 1, a sweep of length 3 falls
    // short of the 4 it needs.
    if (closing <= 0 || height < 0 || height - sweep.radius > closing * sweep.length) return std::nullopt;

    const double distance = std::max((height - sweep.radius) / closing, 0.0);
    const Point centre = sweep.origin + sweep.direction * distance;
    // The centre must be level with the edge itself at the touch; beyond its ends the corners
    // decide.
    if (glm::dot(centre - from, Along(normal)) < 0 || glm::dot(centre - to, Along(normal)) > 0) return std::nullopt;
    return Touch{distance, normal, false};
}

}  // namespace

Shape Shape::Circle(Point centre, double radius) {
    return {.count = 1, .corners = {centre}, .radius = radius, .min = centre - radius, .max = centre + radius};
}

// Needs three or four corners: the first three are read unconditionally, and the array holds four.
Shape Shape::Polygon(const Transform& placement, std::span<const Vec2> localCorners) {
    Shape shape{.count = static_cast<int>(localCorners.size())};
    auto& corners = shape.corners;
    for (int index = 0; index < shape.count; ++index) corners[index] = placement.Point(localCorners[index]);

    // Twice the signed area of the first three corners, positive when they run counter-clockwise.
    // A mirroring placement can flip it.
    const double area = glm::dot(Along(corners[1] - corners[0]), corners[2] - corners[0]);
    // A shape squashed flat has no usable normals and becomes a single point.
    if (!std::isnormal(area)) return Circle(corners[0], 0);
    if (area < 0) std::reverse(corners.begin(), corners.begin() + shape.count);

    shape.min = shape.max = corners[0];
    for (int index = 0, next = 1; index < shape.count; ++index, next = next + 1 == shape.count ? 0 : next + 1) {
        shape.normals[index] = glm::normalize(Along(corners[index] - corners[next]));
        shape.min = glm::min(shape.min, corners[index]);
        shape.max = glm::max(shape.max, corners[index]);
    }
    return shape;
}

// Inside a polygon the largest height belongs to the nearest edge: in a unit square, (0.5, 0.9)
// gives -0.1 and the top normal.
Shape::Separation Shape::SeparationOf(Point point) const {
    const auto fromCorner = [&](Point corner) {
        const double distance = glm::length(point - corner);
        // At the very centre every way out is equally short, so a fixed one is given.
        return Separation{distance - radius, distance > 0 ? (point - corner) / distance : Point(0, 1)};
    };
    if (count == 1) return fromCorner(corners[0]);

    int edge = 0;
    double height = -std::numeric_limits<double>::infinity();
    for (int index = 0; index < count; ++index) {
        const double above = glm::dot(point - corners[index], normals[index]);
        if (above > height) {
            height = above;
            edge = index;
        }
    }
    if (height > 0) {
        const Point from = corners[edge];
        const Point to = corners[(edge + 1) % count];
        // Past either end of the edge the nearest surface point is the corner, not the edge's
        // line.
        if (glm::dot(point - from, Along(normals[edge])) < 0) return fromCorner(from);
        if (glm::dot(point - to, Along(normals[edge])) > 0) return fromCorner(to);
    }
    return {height, normals[edge]};
}

std::optional<Touch> Shape::FirstTouch(const Sweep& sweep) const {
    if (count == 1) return TouchCorner(corners[0], radius + sweep.radius, sweep);

    // The grown polygon is convex, so a line enters it once: through an edge, or else through one corner's arc.
    for (int index = 0; index < count; ++index) {
        const Point next = corners[index + 1 == count ? 0 : index + 1];
        if (const auto touch = TouchEdge(corners[index], next, normals[index], sweep)) return touch;
    }
    std::optional<Touch> first;
    for (int index = 0; index < count; ++index) {
        const auto touch = TouchCorner(corners[index], sweep.radius, sweep);
        if (touch && (!first || touch->distance < first->distance)) first = touch;
    }
    // A circle that rests on an edge and leaves it can still be closing on that edge's far corner.
    if (first && glm::dot(SeparationOf(sweep.origin).normal, sweep.direction) >= 0) return std::nullopt;
    return first;
}

}  // namespace zq
