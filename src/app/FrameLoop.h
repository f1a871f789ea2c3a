#pragma once

#include <functional>

namespace zq {

class Game;

namespace device {
class Window;
}

/// Steps the game sixty times a second and draws it, until it asks to end, calling the watcher, if any, after each
/// drawing. Answers the exit code.
int RunFrameLoop(Game& game, device::Window& window, const std::function<void()>& watcher = {});

}  // namespace zq
