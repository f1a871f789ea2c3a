#pragma once

#include <csignal>
#include <cstdlib>

#include "support/Process.h"

namespace zq::test {

/// An X server without a monitor, which becomes the display of this process and its children.
class VirtualDisplay {
public:
    VirtualDisplay() {
        setenv("DISPLAY", (":" + m_server.ReadLine()).c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
    }
    /// Asked nicely, it takes its socket away with it.
    ~VirtualDisplay() { m_server.Stop(SIGTERM); }

private:
    Process m_server{{"Xvfb", "-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-noreset"}};
};

}  // namespace zq::test
