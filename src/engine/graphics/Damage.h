#pragma once

#include <vector>

#include "engine/graphics/Rasteriser.h"

namespace zq {

class DrawList;

/// Where a frame of `width` by `height` pixels must be drawn again to turn what `before` drew into what `after` draws:
/// areas that do not overlap, from the top down. All of it when the two differ in size or background.
///
/// A pixel shows the triangles that cover it, in order. The lists are matched triangle by triangle, in order, and only
/// those that found no equal in the other list mark their pixels, so any pixel left unmarked is covered by the same
/// triangles in the same order.
std::vector<PixelArea> ChangedAreas(const DrawList& before, const DrawList& after, int width, int height);

/// How many triangles, from the first, the two lists draw alike; none when they differ in size or background.
std::size_t SameTriangles(const DrawList& one, const DrawList& other);

}  // namespace zq
