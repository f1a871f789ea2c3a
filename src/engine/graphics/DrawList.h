#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/graphics/Texture.h"

namespace zq {

/// One frame as triangles in screen units, already clipped and in drawing order.
class DrawList {
public:
    struct Vertex {
        Vec2 position;
        /// From the top left of the texture.
        Vec2 uv;
        /// Premultiplied, like a `Pixel`.
        std::uint8_t r, g, b, a;

        bool operator==(const Vertex&) const = default;
    };

    /// A run of indices that one call draws.
    struct Batch {
        /// Null draws plain colour.
        TexturePtr texture;
        int first;
        int count;

        bool operator==(const Batch&) const = default;
    };

    void Clear(Vec2 screenSize, Color backgroundColor);
    /// A convex polygon.
    void Add(const TexturePtr& texture, std::span<const Vertex> corners);

    bool operator==(const DrawList&) const = default;

    Vec2 size{0};
    Color background = kBlack;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::vector<Batch> batches;
};

}  // namespace zq
