#pragma once

namespace zq {

/// Marks a behaviour whose object, while it is active, lies over the scene and asks for the player's attention: a
/// popup, a panel, a sheet. Tools find what is open by it.
class Overlay {
protected:
    ~Overlay() = default;
};

}  // namespace zq
