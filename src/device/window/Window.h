#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/DrawList.h"
#include "engine/graphics/Renderer.h"

union SDL_Event;

namespace zq::device {

/// The desktop window: it shows the scene, and turns the desktop's events into the game's input and life cycle.
class Window {
public:
    /// Throws, with one line for the player, when there is no display.
    Window(const std::string& title, const TexturePtr& icon);

    /// Waits for the first event up to that long, and then takes all there are.
    void TakeEvents(double seconds);
    void Draw();

private:
    /// Keeps SDL's video up for as long as it lives.
    struct Video {
        Video();
        ~Video();
    };

    void Take(const SDL_Event& event);
    void TakeWindowEvent(const SDL_Event& event);
    void TakeKey(const SDL_Event& event);
    void FollowTextField();
    /// Tells the phone the game's screen in real pixels and the display's density.
    void TellScreen() const;
    Vec2 PixelsPerPoint() const;
    Vec2 ToScreen(int x, int y) const;

    Video m_video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> m_window;
    Renderer m_renderer;
    DrawList m_drawList;
};

}  // namespace zq::device
