#pragma once

#include "engine/graphics/Texture.h"

struct SDL_Renderer;

namespace zq {

class DrawList;

/// Turns draw lists into pixels, through OpenGL or in software, and owns the uploaded copies of textures.
class Renderer {
public:
    /// `target` belongs to the caller and outlives this.
    explicit Renderer(SDL_Renderer& target);

    /// Draws the screen as large as fits the target, keeping its shape, and presents it. A list that equals the last
    /// one is not drawn again; the answer says whether anything was.
    bool Present(const DrawList& list);
    /// Makes the next `Present` draw, as is needed after the window was resized or uncovered.
    void Invalidate();
};

/// Draws a list in software, without any window, at the screen's size.
TexturePtr Rasterise(const DrawList& list);

}  // namespace zq
