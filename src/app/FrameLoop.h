#pragma once

namespace zq {

class Game;

namespace device {
class Window;
}

/// Steps the game sixty times a second and draws it, until it asks to end. Answers its exit code.
int RunFrameLoop(Game& game, device::Window& window);

}  // namespace zq
