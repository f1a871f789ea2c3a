/*
 * Runs the game's desktop window on SDL: events come in through TakeEvents and go out as posts to
 * Input or as calls on Application, while Draw paints the scene and then brings SDL's text input
 * and screen saver into line with the game. Three measures meet here: SDL's window points, the
 * renderer's pixels, and the game's screen units, whose y runs upward. PixelsPerPoint and the
 * renderer's viewport link them, and ToScreen and FollowTextField convert in opposite directions.
 */
#include "device/window/Window.h"

#include <algorithm>

#include <SDL.h>

#include "base/Numbers.h"
#include "device/Application.h"
#include "device/Phone.h"
#include "engine/graphics/Bitmap.h"
#include "engine/scene/Input.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Painter.h"
#include "engine/ui/controls/TextField.h"

namespace zq::device {
namespace {

using Absence = Application::Absence;
using Kind = InputEvent::Kind;

// Finds the largest window of the game's proportions that fits the desktop's share. For a 400 by
// 800 screen on a 1920 by 1040 desktop, room is 4.416 by 1.196; the smaller factor wins and gives
// 478 by 957.
SDL_Window* OpenWindow(const std::string& title) {
    // Leaves room for a title bar that the usable bounds may not know of.
    constexpr float kShareOfDesktop = 0.92F;
    // Starts at the game's own size, which stands in if SDL cannot tell the bounds.
    SDL_Rect desktop{0, 0, Screen::Width(), Screen::Height()};
    SDL_GetDisplayUsableBounds(0, &desktop);
    const Vec2 room = Vec2(desktop.w, desktop.h) * kShareOfDesktop / Screen::Size();
    const Vec2 size = Screen::Size() * std::min(room.x, room.y);

    // Stays hidden until the constructor has given it its icon.
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, RoundToInt(size.x),
                         RoundToInt(size.y), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window, Screen::Width() / 4, Screen::Height() / 4);
    return window;
}

// The surface borrows the bitmap's pixels, so the bitmap must outlive it. SDL keeps its own copy
// of the icon, which is why both can go on return.
void SetIcon(SDL_Window& window, Bitmap icon) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetWindowIcon(&window, surface);
    SDL_FreeSurface(surface);
}

// Keys without a counterpart become None, which TakeKey drops; typed characters arrive as text
// events instead.
Key ToKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE: return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        default: return Key::None;
    }
}

}  // namespace

// The hints must be set before SDL_Init, which reads the driver's name. With the first, the click
// that focuses the window also reaches the game.
Window::Video::Video() {
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Left to itself, SDL would settle for a driver that shows nothing. Wayland complains aloud where it is absent.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11",
                            SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("there is no display: ") + SDL_GetError());
}

// Runs after the renderer and the window are gone, because m_video is declared before them.
Window::Video::~Video() {
    SDL_Quit();
}

// The initialisers rely on the order of the members: video must be up before a window opens, and
// the renderer needs that window.
Window::Window(const std::string& title, const TexturePtr& icon)
    : m_window(OpenWindow(title), SDL_DestroyWindow), m_renderer(*m_window) {
    if (icon) SetIcon(*m_window, *icon->Pixels());
    SDL_ShowWindow(m_window.get());
    TellScreen();
}

void Window::TakeEvents(double seconds) {
    SDL_Event event;
    // Rounding up keeps a short wait from becoming none: 0.0004 seconds waits 1 ms, not 0. The
    // floor of 0 matters because SDL takes -1 as waiting for ever.
    if (!SDL_WaitEventTimeout(&event, std::max(CeilToInt(seconds * 1000), 0))) return;
    do Take(event);
    while (SDL_PollEvent(&event));
}

void Window::Draw() {
    const float scale = m_renderer.Viewport(Screen::Size()).Size().y / Screen::Size().y;
    // A viewport without height, which would give a scale of 0, leaves the last scale in force.
    if (scale > 0) Screen::SetPixelScale(scale);
    PaintScene(m_drawList);
    m_renderer.Present(m_drawList);

    FollowTextField();
    const bool keepsAwake = Application::Current().keepsScreenAwake;
    // Equal values mean the saver is in the wrong state, since staying awake needs it off. SDL is
    // thus called only on a change.
    if (keepsAwake == static_cast<bool>(SDL_IsScreenSaverEnabled()))
        (keepsAwake ? SDL_DisableScreenSaver : SDL_EnableScreenSaver)();
}

void Window::Take(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return Application::Quit();
        case SDL_WINDOWEVENT: return TakeWindowEvent(event);
        case SDL_MOUSEMOTION: return Input::Post({Kind::PointerMove, ToScreen(event.motion.x, event.motion.y)});
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            // No browser came to the front after all.
            if (event.type == SDL_MOUSEBUTTONDOWN) Application::Return(Absence::InBrowser);
            return Input::Post({event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                                ToScreen(event.button.x, event.button.y)});
        case SDL_MOUSEWHEEL: return Input::Post({.kind = Kind::Wheel, .wheel = event.wheel.preciseY});
        case SDL_KEYDOWN:
        case SDL_KEYUP: return TakeKey(event);
        case SDL_TEXTINPUT: return Input::Post({.kind = Kind::Text, .text = event.text.text});
        case SDL_TEXTEDITING: return Input::Post({.kind = Kind::Composition, .text = event.edit.text});
        default: return;
    }
}

void Window::TakeWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: return Application::Leave(Absence::Minimised);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return Application::Return(Absence::Minimised);
        case SDL_WINDOWEVENT_FOCUS_GAINED: return Application::Return(Absence::InBrowser);
        case SDL_WINDOWEVENT_LEAVE: return Input::Post({Kind::PointerLeave});
        case SDL_WINDOWEVENT_EXPOSED: return m_renderer.Invalidate();
        // The viewport follows the window's size, so the phone's figures must be renewed too.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            m_renderer.Invalidate();
            TellScreen();
            return;
        default: return;
    }
}

void Window::TakeKey(const SDL_Event& event) {
    const bool isDown = event.type == SDL_KEYDOWN;
    // SDL sends no text event for this shortcut, so the paste is posted as if typed. V itself maps
    // to None and goes no further.
    if (isDown && event.key.keysym.sym == SDLK_v && (event.key.keysym.mod & KMOD_CTRL)) {
        const std::unique_ptr<char, decltype(&SDL_free)> pasted(SDL_GetClipboardText(), SDL_free);
        if (pasted) Input::Post({.kind = Kind::Text, .text = pasted.get()});
    }
    const Key key = ToKey(event.key.keysym.sym);
    // Holding Escape gives a single Back, while other keys repeat, so a held Backspace goes on
    // deleting.
    if (key == Key::None || (key == Key::Back && event.key.repeat)) return;
    Input::Post({.kind = isDown ? Kind::KeyDown : Kind::KeyUp, .key = key});
}

void Window::FollowTextField() {
    const Ref<TextField> field = TextField::Focused();
    // Called after each drawing, but acts only when focus and SDL's text input disagree.
    if (static_cast<bool>(field) == static_cast<bool>(SDL_IsTextInputActive())) return;
    if (!field) return SDL_StopTextInput();

    // Tells the input method where to put its candidates.
    const Rect area = field->ScreenArea();
    // Turns y over, as SDL counts from the top: on a screen 800 high, a field from 100 to 140
    // starts at 660.
    const Vec2 topLeft = Vec2(area.min.x, Screen::Size().y - area.max.y) * Screen::PixelScale();
    const Vec2 corner = (m_renderer.Viewport(Screen::Size()).min + topLeft) / PixelsPerPoint();
    const Vec2 size = area.Size() * Screen::PixelScale() / PixelsPerPoint();
    const SDL_Rect rect{RoundToInt(corner.x), RoundToInt(corner.y), RoundToInt(size.x), RoundToInt(size.y)};
    SDL_StartTextInput();
    SDL_SetTextInputRect(&rect);
}

void Window::TellScreen() const {
    Phone& phone = Phone::Current();
    // The game's screen is the part of the window that it is drawn in.
    const Vec2 pixels = m_renderer.Viewport(Screen::Size()).Size();
    // A viewport under one pixel keeps the previous size, and a failed density query below
    // likewise keeps the previous dpi.
    if (pixels.x >= 1 && pixels.y >= 1) {
        phone.screenWidthPixels = RoundToInt(pixels.x);
        phone.screenHeightPixels = RoundToInt(pixels.y);
    }
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(m_window.get());
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi >= 1)
        phone.dpi = RoundToInt(dpi);
}

// On a high-density display a window 800 points wide may have 1600 pixels, giving 2. A window
// without size gives 1, which avoids dividing by zero.
Vec2 Window::PixelsPerPoint() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window.get(), &width, &height);
    return width > 0 && height > 0 ? m_renderer.WindowPixels() / Vec2(width, height) : Vec2(1);
}

// Aims at the middle of the point. With 2 pixels per point, a viewport of 800 by 1600 starting at
// (400, 0) and a 400 by 800 screen, (299, 99) becomes (99.5, 700.5). Positions outside the
// viewport are not clamped, so they land beyond the screen's edges.
Vec2 Window::ToScreen(int x, int y) const {
    const Rect viewport = m_renderer.Viewport(Screen::Size());
    if (viewport.Size().x < 1 || viewport.Size().y < 1) return Vec2(0);
    const Vec2 share = ((Vec2(x, y) + 0.5F) * PixelsPerPoint() - viewport.min) / viewport.Size();
    return Vec2(share.x, 1 - share.y) * Screen::Size();
}

}  // namespace zq::device
