/*
 * Computes rectangle unions and intersections, upright bounds under a transform, and colours from
 * hex digits.
 */
#include "engine/scene/Math.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace zq {

Rect Rect::Joined(const Rect& other) const {
    return {{std::min(min.x, other.min.x), std::min(min.y, other.min.y)},
            {std::max(max.x, other.max.x), std::max(max.y, other.max.y)}};
}

Rect Rect::Within(const Rect& other) const {
    return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
            {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
}

Rect Transform::Bounds(const Rect& rect) const {
    // The extents of both edges add up per axis, whatever their signs. A 2 by 4 rectangle turned
    // 90 degrees gives along (0, 2) and up (-4, 0), so its bounds are 4 by 2.
    const Vec2 along = xAxis * rect.Size().x;
    const Vec2 up = yAxis * rect.Size().y;
    return Rect::Around(Point(rect.Centre()), {std::abs(along.x) + std::abs(up.x), std::abs(along.y) + std::abs(up.y)});
}

std::optional<Color> Color::FromHex(std::string_view digits) {
    std::uint32_t bits = 0;
    const char* const end = digits.data() + digits.size();
    // The pointer check rejects digits followed by anything else, and the length check keeps the
    // value within 32 bits.
    if ((digits.size() != 6 && digits.size() != 8) || std::from_chars(digits.data(), end, bits, 16).ptr != end)
        return {};
    // Six digits get an opaque alpha, so 1FBF94 becomes 1FBF94FF.
    if (digits.size() == 6) bits = bits << 8 | 0xFF;
    const auto channel = [bits](int shift) { return static_cast<int>(bits >> shift & 0xFF); };
    return FromBytes(channel(24), channel(16), channel(8), channel(0));
}

}  // namespace zq
