#pragma once

#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>

// y points up, angles are degrees and turn counter-clockwise.

namespace zq {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

inline constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

inline float Dot(Vec2 left, Vec2 right) {
    return left.x * right.x + left.y * right.y;
}

inline float Cross(Vec2 left, Vec2 right) {
    return left.x * right.y - left.y * right.x;
}

inline float Length(Vec2 vector) {
    return std::sqrt(Dot(vector, vector));
}

/// Zero for a vector too short to have a direction.
inline Vec2 Normalized(Vec2 vector) {
    const float length = Length(vector);
    return length > 1e-5F ? vector / length : Vec2(0);
}

inline Vec2 Rotated(Vec2 vector, float degrees) {
    const float sine = std::sin(degrees * kRadiansPerDegree);
    const float cosine = std::cos(degrees * kRadiansPerDegree);
    return {vector.x * cosine - vector.y * sine, vector.x * sine + vector.y * cosine};
}

/// The turn from one direction to the other, from -180 to 180.
inline float SignedAngle(Vec2 from, Vec2 to) {
    return std::atan2(Cross(from, to), Dot(from, to)) / kRadiansPerDegree;
}

/// Not clamped.
template <class Quantity>
Quantity Lerp(const Quantity& from, const Quantity& to, float fraction) {
    return from + (to - from) * fraction;
}

struct Rect {
    Vec2 min{0};
    Vec2 max{0};

    static Rect Around(Vec2 centre, Vec2 size) { return {centre - size * 0.5F, centre + size * 0.5F}; }
    Vec2 Size() const { return max - min; }
    Vec2 Centre() const { return (min + max) * 0.5F; }
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    bool Overlaps(const Rect& other) const {
        return min.x < other.max.x && max.x > other.min.x && min.y < other.max.y && max.y > other.min.y;
    }
    /// The smallest rectangle that holds both.
    Rect Joined(const Rect& other) const;
    /// What both have in common; inside out when that is nothing.
    Rect Within(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

/// Maps one plane into another: where the two axes and the origin land.
struct Transform {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin{0};

    Vec2 Vector(Vec2 vector) const { return xAxis * vector.x + yAxis * vector.y; }
    Vec2 Point(Vec2 point) const { return Vector(point) + origin; }
    /// The upright rectangle around where that one lands.
    Rect Bounds(const Rect& rect) const;

    /// First `inner`, then this.
    Transform operator*(const Transform& inner) const {
        return {Vector(inner.xAxis), Vector(inner.yAxis), Point(inner.origin)};
    }

    /// A transform that flattens the plane has no inverse; this then maps everything to the origin.
    Transform Inverse() const {
        const float determinant = Cross(xAxis, yAxis);
        const float factor = std::isnormal(determinant) ? 1 / determinant : 0;
        Transform inverse{Vec2(yAxis.y, -xAxis.y) * factor, Vec2(-yAxis.x, xAxis.x) * factor};
        inverse.origin = -inverse.Vector(origin);
        return inverse;
    }

    bool operator==(const Transform&) const = default;
};

/// Channels from 0 to 1, not premultiplied. White by default.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
        return {red / 255.0F, green / 255.0F, blue / 255.0F, alpha / 255.0F};
    }
    /// "RRGGBB" or "RRGGBBAA".
    static std::optional<Color> FromHex(std::string_view digits);
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};

}  // namespace zq
