#pragma once

struct SDL_Window;

namespace zq {

/// While one lives, an error that the X server reports on a request of this process is counted where Xlib would end the
/// process. Elsewhere than on X it counts nothing.
class DisplayErrors {
public:
    /// On the display of that window.
    explicit DisplayErrors(SDL_Window& window);
    ~DisplayErrors();
    DisplayErrors(const DisplayErrors&) = delete;
    DisplayErrors& operator=(const DisplayErrors&) = delete;

    /// Whether there was any, up to the last request made.
    bool Any() const;

private:
    struct Xlib;
    const Xlib* m_xlib = nullptr;
    void* m_display = nullptr;
    void* m_previous = nullptr;
};

}  // namespace zq
