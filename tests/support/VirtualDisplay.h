#pragma once

#include <csignal>
#include <cstdlib>
#include <string>

#include "support/Process.h"

namespace zq::test {

/// An X server without a monitor, which becomes the display of this process and its children.
class VirtualDisplay {
public:
    /// `screen` is WIDTHxHEIGHT in pixels.
    explicit VirtualDisplay(const std::string& screen = "1600x1000")
        : m_server({"Xvfb", "-displayfd", "1", "-screen", "0", screen + "x24", "-nolisten", "tcp", "-noreset"}),
          m_name(":" + m_server.ReadLine()) {
        setenv("DISPLAY", m_name.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
    }
    /// Asked nicely, it takes its socket away with it.
    ~VirtualDisplay() { m_server.Stop(SIGTERM); }

    /// For a child that must use this display, whichever display was made last.
    const std::string& Name() const { return m_name; }

private:
    Process m_server;
    std::string m_name;
};

}  // namespace zq::test
