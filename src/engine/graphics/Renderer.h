#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Math.h"

struct SDL_Window;

namespace zq {

class DrawList;

/// Shows draw lists in a window, through OpenGL or, where there is none, in software.
class Renderer {
public:
    enum class Method { Best, Software };

    /// `window` outlives this.
    explicit Renderer(SDL_Window& window, Method method = Method::Best);
    ~Renderer();

    /// Draws the screen as large as fits the window, keeping its shape. A list that equals the last one is not drawn
    /// again; the answer says whether anything was.
    bool Present(const DrawList& list);
    /// Makes the next `Present` draw, as is needed after the window was resized or uncovered.
    void Invalidate();

    /// Where a screen of that size lies in the window, in pixels from the top left.
    Rect Viewport(Vec2 screenSize) const;
    Vec2 WindowPixels() const;

    /// How many frames every renderer of this process has drawn so far, for a benchmark to count them.
    static std::int64_t FramesDrawn();

    class Backend;

private:
    std::unique_ptr<Backend> m_backend;
    std::unique_ptr<DrawList> m_shown;
};

}  // namespace zq
