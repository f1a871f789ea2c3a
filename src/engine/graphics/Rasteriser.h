#pragma once

#include <cstddef>
#include <cstdint>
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

/// Which of a list's triangles to draw, counted in drawing order, and on what.
struct Layers {
    /// Where `under` is given, the triangles before this one are not drawn again.
    std::size_t from = 0;
    std::size_t to = SIZE_MAX;
    /// What the list's background and its triangles up to `from` made, of the target's size; otherwise ignored.
    const Bitmap* under = nullptr;
    /// Whether spans of an even tint are drawn eight pixels at a time, where the processor can, which gives the same
    /// pixels as one at a time: a test turns it off to compare.
    bool isWide = true;
};

/// Whether this processor has the vector instructions that draw eight pixels at a time.
bool HasWideSpans();

/// Draws a list in software, stretched over the whole target, with the same filtering and blending as OpenGL.
void Rasterise(const DrawList& list, Bitmap& target);
/// The same, but only within those areas, which must not overlap: each of their pixels ends as a whole drawing would
/// leave it, and the rest keep what they had.
void Rasterise(const DrawList& list, Bitmap& target, std::span<const PixelArea> areas, const Layers& layers = {});

}  // namespace zq
