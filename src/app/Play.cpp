#include "app/Play.h"

#include <cstdlib>

#include <fmt/core.h>
#include <malloc.h>

#include "app/BundledServer.h"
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

}  // namespace

int Play(const std::string& dataFolder, const std::string& server, const std::function<void()>& watcher) {
    const std::optional<device::Endpoint> endpoint = device::Endpoint::Parse(server);
    if (!server.empty() && !endpoint) throw std::runtime_error("--server takes HOST:PORT, not " + server);
    // Left to adapt, the allocator moves pictures into the heap, where their memory stays long after they are gone.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    Log::SetPrintedLevel(Log::Level::Error);

    // Outlives the game, which says farewell to it.
    std::unique_ptr<BundledServer> bundledServer;
    Game game(dataFolder);
    device::Phone::Current().locale = SystemLocale();
    device::Network::SetServerOverride(endpoint);
    device::Links::Current().opener = device::Links::OpenOnDesktop;

    device::Window window("Zanquorim", Texture::Load("icon"));
    if (!endpoint)
        bundledServer = BundledServer::StartUnlessOneAnswers(device::DataFolder::Default() / "server.sqlite");
    game.Launch();
    window.Draw();
    if (watcher) watcher();
    // After the first frame, as some sound servers take their time.
    if (!Mixer::Current().OpenDevice()) fmt::print(stderr, "zanquorim: there is no sound device; playing silent\n");
    return RunFrameLoop(game, window, watcher);
}

}  // namespace zq
