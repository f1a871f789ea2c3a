/*
 * Puts the game together and advances it one frame at a time. The constructor finds the resources
 * before the device and the engine are built, and Launch loads the first scene and runs a first
 * step. The static queries read the network and duel state and need no Game object.
 */
#include "game/Game.h"

#include "device/Application.h"
#include "device/network/Network.h"
#include "device/services/Wording.h"
#include "device/storage/Preferences.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scenes.h"
#include "game/frame/STM.h"
#include "game/net/NetSocket.h"
#include "game/pvp/Duel.h"
#include "game/pvp/PVP_SystemSupport.h"

namespace zq {
namespace {

std::string FindResources() {
    std::string folder = Resources::DefaultFolder();
    std::error_code unreadable;
    // With an error_code, a folder that cannot be examined counts as missing instead of throwing a
    // filesystem error, so both cases end in the message below.
    if (!std::filesystem::is_directory(folder + "/templates", unreadable)) {
        throw std::runtime_error("the packaged resources are missing from " + folder);
    }
    return folder;
}

}  // namespace

Game::Game(const std::filesystem::path& dataFolder)
    : m_resources(FindResources()), m_device(dataFolder), m_engine(m_resources) {
    // The stand-ins speak the player's language, as the game does. Nothing asks for a text before the launch, when the
    // game has learnt the phone's language.
    device::Wording::Current().translation = [](std::string_view text) { return STM::I().Trans(text); };
    device::Wording::Current().language = [] { return STM::I().Lang_X(); };
}

void Game::Launch() {
    LoadScene(kFirstScene);
    Step();
}

void Game::Step() {
    // Posted work runs before the engine so that this frame sees its effects, and the commit comes
    // last so that it includes what the frame changed.
    device::Application::Current().RunPosted();
    m_engine.Step();
    device::Preferences::Current().Commit();
}

bool Game::IsDuellingLive() {
    // A search counts as live at once, but a battle only without AI_Matching.
    return NetSocket::IsMade() && (Duel::IsSearching() || (Duel::IsInBattle() && !Duel::Support().AI_Matching));
}

bool Game::IsAwaitingPeer() {
    return device::Network::IsDownloading() || NetSocket::IsAwaitingPeer();
}

}  // namespace zq
