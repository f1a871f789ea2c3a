/*
 * Replaces Xlib's error handler with one that counts, from construction to destruction. Errors
 * come back some time after the request that caused them, so each change of handler waits for the
 * server first, and errors reach the handler that was in place for their request. The count is
 * shared by the process and starts again from zero at each construction that installs the handler.
 */
#include "engine/graphics/DisplayErrors.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

namespace zq {

/// SDL loads Xlib by itself, so it is only looked up here, and nothing is linked to it.
struct DisplayErrors::Xlib {
    using Handler = int (*)(Display*, XErrorEvent*);
    Handler (*setErrorHandler)(Handler);
    int (*sync)(Display*, Bool);

    static const Xlib* Loaded() {
        // Looked up once for the process, so a failure is kept as well.
        static const Xlib xlib = [] {
            void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
            Xlib found{};
            if (!library) return found;
            found.setErrorHandler =
                reinterpret_cast<decltype(found.setErrorHandler)>(dlsym(library, "XSetErrorHandler"));
            found.sync = reinterpret_cast<decltype(found.sync)>(dlsym(library, "XSync"));
            return found;
        }();
        return xlib.setErrorHandler && xlib.sync ? &xlib : nullptr;
    }
};

namespace {

int g_errors = 0;

int CountError(Display* /*display*/, XErrorEvent* /*error*/) {
    ++g_errors;
    return 0;
}

}  // namespace

DisplayErrors::DisplayErrors(SDL_Window& window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(&window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    m_xlib = Xlib::Loaded();
    if (!m_xlib) return;
    // Set only once nothing can fail any more, so a display that is not null means that the
    // handler is to be restored.
    m_display = info.info.x11.display;
    auto* display = static_cast<Display*>(m_display);
    m_xlib->sync(display, False);
    g_errors = 0;
    m_previous = reinterpret_cast<void*>(m_xlib->setErrorHandler(CountError));
}

DisplayErrors::~DisplayErrors() {
    if (!m_display) return;
    m_xlib->sync(static_cast<Display*>(m_display), False);
    m_xlib->setErrorHandler(reinterpret_cast<Xlib::Handler>(m_previous));
}

bool DisplayErrors::Any() const {
    if (m_display) m_xlib->sync(static_cast<Display*>(m_display), False);
    return g_errors > 0;
}

}  // namespace zq
