/*
 * Collects convex polygons as fans of triangles, and lets neighbours in drawing order share a
 * batch when their texture is the same.
 */
#include "engine/graphics/DrawList.h"

namespace zq {

void DrawList::Clear(Vec2 screenSize, Color backgroundColor) {
    size = screenSize;
    background = backgroundColor;
    vertices.clear();
    indices.clear();
    batches.clear();
}

void DrawList::Add(const TexturePtr& texture, std::span<const Vertex> corners) {
    if (corners.size() < 3) return;
    if (batches.empty() || batches.back().texture != texture) {
        batches.push_back({texture, static_cast<int>(indices.size()), 0});
    }
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    // Corners 0 to 3 become the triangles 0 1 2 and 0 2 3, so n corners give n - 2 triangles.
    for (int corner = first + 2; corner < static_cast<int>(vertices.size()); ++corner) {
        indices.push_back(first);
        indices.push_back(corner - 1);
        indices.push_back(corner);
        batches.back().count += 3;
    }
}

}  // namespace zq
