/*
 * Places a widget's shapes on the screen, tints them and hands them to the draw list already
 * clipped. `Quad` feeds `Polygon`, which sends a shape straight on when its corners all lie where
 * the clip region does not fade. Any other shape goes through `AddClipped`, which cuts it into at
 * most nine cells, so that a fade worked out only at corners follows the soft margins between
 * them.
 */
#include "engine/graphics/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/graphics/DrawList.h"
#include "engine/scene/Screen.h"

namespace zq {
namespace {

/// A convex polygon on the screen. Each of the four cuts that clip a quadrilateral adds one corner at most, and more
/// only when rounding has dented it.
struct Outline {
    // A quadrilateral after four cuts has 4 + 4 = 8 corners at most, which leaves four to spare;
    // `Add` drops what goes beyond.
    static constexpr std::size_t kCapacity = 12;

    void Add(const Mesh::Vertex& corner) {
        if (count < kCapacity) corners[count++] = corner;
    }

    /// The part where `side * (position[axis] - limit)` is not negative.
    Outline Cut(int axis, float limit, float side) const {
        Outline kept;
        for (std::size_t index = 0; index < count; ++index) {
            const Mesh::Vertex& from = corners[index];
            const Mesh::Vertex& to = corners[(index + 1) % count];
            const float fromHeight = side * (from.position[axis] - limit);
            const float toHeight = side * (to.position[axis] - limit);
            if (fromHeight >= 0) kept.Add(from);
            // Strictly negative, so a corner right on the line is kept once and not added again as
            // a crossing. Heights of 3 and -1 cross at a share of 3 / 4.
            if (fromHeight * toHeight < 0) {
                const float share = fromHeight / (fromHeight - toHeight);
                kept.Add({Lerp(from.position, to.position, share), Lerp(from.uv, to.uv, share),
                          Lerp(from.color, to.color, share)});
            }
        }
        return kept;
    }

    Outline Between(int axis, float low, float high) const { return Cut(axis, low, 1).Cut(axis, high, -1); }

    std::array<Mesh::Vertex, kCapacity> corners;
    std::size_t count = 0;
};

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround((channel > 0 ? std::min(channel, 1.0F) : 0) * 255));
}

// Additive colour keeps its premultiplied strength but carries an alpha of 0, so blending takes
// nothing from what lies beneath. The second texture coordinate is turned over because the list
// counts it from the top.
DrawList::Vertex Finish(Vec2 position, Vec2 uv, Color color, Blend blend) {
    const float alpha = std::min(color.a, 1.0F);
    return {position,
            {uv.x, 1 - uv.y},
            ToByte(color.r * alpha),
            ToByte(color.g * alpha),
            ToByte(color.b * alpha),
            ToByte(blend == Blend::Additive ? 0 : alpha)};
}

float Fade(const ClipRegion& clip, Vec2 position) {
    float fade = 1;
    for (int axis = 0; axis < 2; ++axis) {
        const float inset = std::min(position[axis] - clip.rect.min[axis], clip.rect.max[axis] - position[axis]);
        // With a softness of 20, a point 5 inside the nearer edge gets 5 / 20 = 0.25, and near a
        // corner both axes multiply. No softness means no fade and no division by zero.
        if (clip.softness[axis] > 0) fade *= std::min(inset / clip.softness[axis], 1.0F);
    }
    return fade;
}

/// Cuts the outline into the soft margins and the middle of the region, within each of which the fade is linear.
void AddClipped(DrawList& list, const TexturePtr& texture, const Outline& outline, const ClipRegion& clip,
                Blend blend) {
    // A region from 0 to 100 with a softness of 10 gives lines at 0, 10, 90 and 100. Without
    // softness the outer pairs coincide, and their empty strips are skipped.
    const Vec2 lines[] = {clip.rect.min, clip.rect.min + clip.softness, clip.rect.max - clip.softness, clip.rect.max};
    for (int column = 0; column < 3; ++column) {
        if (lines[column].x >= lines[column + 1].x) continue;
        const Outline strip = outline.Between(0, lines[column].x, lines[column + 1].x);
        for (int row = 0; row < 3; ++row) {
            if (lines[row].y >= lines[row + 1].y) continue;
            const Outline cell = strip.Between(1, lines[row].y, lines[row + 1].y);
            std::array<DrawList::Vertex, Outline::kCapacity> finished;
            for (std::size_t index = 0; index < cell.count; ++index) {
                const auto& [position, uv, color] = cell.corners[index];
                finished[index] = Finish(position, uv, color.WithAlpha(color.a * Fade(clip, position)), blend);
            }
            // A cell that the shape misses has fewer than three corners, which the list ignores.
            list.Add(texture, std::span(finished).first(cell.count));
        }
    }
}

}  // namespace

bool Canvas::Shows(Rect rect) const {
    return m_toScreen.Bounds(rect).Overlaps(m_clip.rect);
}

void Canvas::SnapToPixel(Vec2 point) {
    const Vec2 pixel = m_toScreen.Point(point) * Screen::PixelScale();
    // At two pixels a unit, a point at 10.3 lies at pixel 20.6 and moves by 0.4 / 2 = 0.2 units.
    m_toScreen.origin += (Vec2(std::round(pixel.x), std::round(pixel.y)) - pixel) / Screen::PixelScale();
}

void Canvas::Quad(const TexturePtr& texture, Rect rect, Rect uv, Blend blend) {
    const Mesh::Vertex corners[] = {{rect.min, uv.min},
                                    {{rect.max.x, rect.min.y}, {uv.max.x, uv.min.y}},
                                    {rect.max, uv.max},
                                    {{rect.min.x, rect.max.y}, {uv.min.x, uv.max.y}}};
    Polygon(texture, corners, blend);
}

void Canvas::Polygon(const TexturePtr& texture, std::span<const Mesh::Vertex> corners, Blend blend) {
    const Rect solid{m_clip.rect.min + m_clip.softness, m_clip.rect.max - m_clip.softness};
    // Room for four corners; `at` below throws on a fifth.
    std::array<DrawList::Vertex, 4> finished;
    bool isWhole = true;
    for (std::size_t index = 0; index < corners.size(); ++index) {
        const auto& [position, uv, color] = corners[index];
        finished.at(index) = Finish(m_toScreen.Point(position), uv, color * m_tint, blend);
        isWhole = isWhole && solid.Contains(finished[index].position);
    }
    if (isWhole) return m_list.Add(texture, std::span(finished).first(corners.size()));

    // Cutting blends float colours whose alpha is still apart, which `finished` no longer holds,
    // so it starts again from the given corners.
    Outline outline;
    for (const auto& [position, uv, color] : corners) outline.Add({m_toScreen.Point(position), uv, color * m_tint});
    AddClipped(m_list, texture, outline, m_clip, blend);
}

}  // namespace zq
