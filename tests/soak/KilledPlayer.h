#pragma once

#include <chrono>
#include <csignal>
#include <string_view>
#include <thread>

#include <fmt/format.h>
#include <unistd.h>

#include "game/player/PlayerManager.h"
#include "harness/GameTest.h"
#include "support/LocalServer.h"

namespace zq::test {

/// A player with a fortune of stars on the local server, whose runs are killed in processes of their own.
class KilledPlayer : public GameTest {
protected:
    static PlayerManager& Player() { return *PlayerManager::Instance(); }

    /// Starts the server, where a new player begins with `fortune` stars and no launch popups.
    void Serve(int fortune) {
        server.Patch("rules.json", fmt::format(R"({{"starting_values": {{"gem": {}}}}})", fortune));
        server.SwitchOffLaunchPopups();
        server.Start();
    }

    /// Launches the game, online or not, and enters the main scene until the player's data is loaded.
    void Enter(bool isOnline) {
        options.server = isOnline ? server.Address() : "";
        Launch();
        AwaitScene("MainScene");
        Tap("MainBGUI.EnterToMain");
        Await([] { return Player().isAccountLoaded; }, "the player's data", 100);
    }

    /// A thread that kills this process after the delay, unless the process ends first.
    static std::jthread KillAfter(std::chrono::microseconds delay) {
        return std::jthread([delay] {
            std::this_thread::sleep_for(delay);
            kill(getpid(), SIGKILL);
        });
    }

    LocalServer server;
};

}  // namespace zq::test
