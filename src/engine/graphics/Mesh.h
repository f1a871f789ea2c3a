#pragma once

#include <vector>

#include "engine/graphics/Texture.h"

namespace zq {

enum class Blend { Alpha, Additive };

/// Textured triangles with vertex colours. Both faces are drawn.
struct Mesh {
    struct Vertex {
        Vec2 position{0};
        Vec2 uv{0};
        Color color;
    };

    std::vector<Vertex> vertices;
    /// Three indices into `vertices` for each triangle.
    std::vector<int> indices;
    /// Null draws plain colour.
    TexturePtr texture;
    Blend blend = Blend::Alpha;
};

}  // namespace zq
