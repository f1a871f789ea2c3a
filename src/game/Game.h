#pragma once

#include <filesystem>
#include <string_view>

#include "device/Services.h"
#include "engine/Engine.h"

namespace zq {

/// The device, the engine and the game put together. A process has one, once. Whoever owns it describes the device,
/// launches it, and then decides when it steps and where it is drawn.
class Game {
public:
    static constexpr std::string_view kFirstScene = "CiScene";

    /// Throws, with one line for the player, when the resources are missing or the data folder cannot be used.
    explicit Game(const std::filesystem::path& dataFolder);

    void Launch();
    /// One frame, and the saving of what it changed.
    void Step();

    /// Whether the game is waiting on a server, which a virtual clock must not outrun.
    static bool IsAwaitingPeer();
    /// A duel is being sought, or played against a person.
    static bool IsDuellingLive();

private:
    std::string m_resources;
    device::Services m_device;
    Engine m_engine;
};

}  // namespace zq
