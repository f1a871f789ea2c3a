#include <cstdlib>

#include <CLI/CLI.hpp>
#include <malloc.h>

#include "app/FrameLoop.h"
#include "base/Log.h"
#include "device/Phone.h"
#include "device/network/Network.h"
#include "device/services/Links.h"
#include "device/storage/DataFolder.h"
#include "device/window/Window.h"
#include "engine/audio/Mixer.h"
#include "game/Game.h"

namespace zq {
namespace {

std::string SystemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "en_US";
}

int Play(const std::string& dataFolder, const std::string& server) {
    const std::optional<device::Endpoint> endpoint = device::Endpoint::Parse(server);
    if (!server.empty() && !endpoint) throw std::runtime_error("--server takes HOST:PORT, not " + server);

    Game game(dataFolder);
    device::Phone::Current().locale = SystemLocale();
    device::Network::SetServerOverride(endpoint);
    device::Links::Current().opener = device::Links::OpenOnDesktop;

    device::Window window("Zanquorim", Texture::Load("icon"));
    game.Launch();
    window.Draw();
    // After the first frame, as some sound servers take their time.
    Mixer::Current().OpenDevice();
    return RunFrameLoop(game, window);
}

}  // namespace
}  // namespace zq

int main(int argc, char** argv) try {
    std::string dataFolder = zq::device::DataFolder::Default();
    std::string server;
    CLI::App options("Aim. Release. Break them all.", "zanquorim");
    options.set_version_flag("--version", "Zanquorim " ZQ_VERSION);
    options.add_option("--data-dir", dataFolder, "Where saves are kept")->type_name("DIR")->capture_default_str();
    options.add_option("--server", server, "The game server to play on")->type_name("HOST:PORT");
    try {
        options.parse(argc, argv);
    } catch (const CLI::Success& request) {
        return options.exit(request);
    }

    // Left to adapt, the allocator moves pictures into the heap, where their memory stays long after they are gone.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    zq::Log::SetPrintedLevel(zq::Log::Level::Error);
    return zq::Play(dataFolder, server);
} catch (const std::exception& error) {
    fmt::print(stderr, "zanquorim: {}\n", error.what());
    return EXIT_FAILURE;
}
