#pragma once

#include <span>

#include "engine/graphics/Mesh.h"

namespace zq {

class DrawList;

/// The part of the screen that may be drawn on. What is drawn fades out towards its edges over `softness`.
struct ClipRegion {
    Rect rect;
    Vec2 softness{0};
};

/// What a widget draws on: it takes shapes in the widget's own space, and places, tints and clips them.
/// Clipping cuts the shapes themselves, so that a clipped list needs no draw call of its own.
class Canvas {
public:
    Canvas(DrawList& list, const Transform& toScreen, Color tint, const ClipRegion& clip)
        : m_list(list), m_toScreen(toScreen), m_tint(tint), m_clip(clip) {}

    /// Whether any of that rectangle would be seen; for those who must work to make their picture.
    bool Shows(Rect rect) const;
    /// Moves all that follows by under a pixel, so that this point falls on a pixel's corner.
    void SnapToPixel(Vec2 point);

    void Quad(const TexturePtr& texture, Rect rect, Rect uv, Blend blend = Blend::Alpha);
    /// A triangle or a convex quadrilateral.
    void Polygon(const TexturePtr& texture, std::span<const Mesh::Vertex> corners, Blend blend);

private:
    DrawList& m_list;
    Transform m_toScreen;
    Color m_tint;
    const ClipRegion& m_clip;
};

}  // namespace zq
