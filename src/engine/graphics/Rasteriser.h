#pragma once

#include <span>

#include "engine/scene/Math.h"

namespace zq {

struct Bitmap;
class DrawList;

/// Whole pixels from `left` and `top` up to, but not including, `right` and `bottom`.
struct PixelArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const PixelArea&) const = default;
};

/// The pixels that a polygon with those corners, in pixels from the top left, may cover.
PixelArea Bounds(std::span<const Vec2> points);

/// Draws a list in software, stretched over the whole target, with the same filtering and blending as OpenGL.
void Rasterise(const DrawList& list, Bitmap& target);
/// The same, but only within those areas, which must not overlap: each of their pixels ends as a whole drawing would
/// leave it, and the rest keep what they had.
void Rasterise(const DrawList& list, Bitmap& target, std::span<const PixelArea> areas);

}  // namespace zq
