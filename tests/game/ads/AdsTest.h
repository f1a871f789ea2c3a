/*
 * Gives ad tests a game whose ad events are collected as lines of text. StartServices initialises
 * the services and then adds the witness to the application's object; GoOnline first starts the
 * local server, because its address must be in the options before the game boots. Options are
 * therefore set before either call.
 */
#pragma once

#include "device/ads/AdNetworks.h"
#include "game/ads/AdEvents.h"
#include "game/ads/AdsManager.h"
#include "game/frame/events/ScriptEventSystem.h"
#include "net/NetTest.h"
#include "support/LocalServer.h"

namespace zq::test {

/// Writes down the ad events as "show Kind place", "unfilled ...", "reward ..." and "click ...".
class AdWitness : public Behaviour {
public:
    // Empties the list, so a check sees only what came since the one before.
    std::vector<std::string> Take() { return std::exchange(m_heard, {}); }

private:
    void OnCreate() override {
        G::EventSystem().RegisterListener(this, &AdWitness::Shown);
        G::EventSystem().RegisterListener(this, &AdWitness::Rewarded);
        G::EventSystem().RegisterListener(this, &AdWitness::Clicked);
    }
    // An event without a place still gets its separator, as in "show Banner " with a space at the
    // end.
    void Shown(const OnShowAd& event) { Note(event.IsFilled ? "show" : "unfilled", event); }
    void Rewarded(const OnRewardAd& event) { Note("reward", event); }
    void Clicked(const OnClickAd& event) { Note("click", event); }
    void Note(const char* what, const auto& event) {
        m_heard.push_back(fmt::format("{} {} {}", what, ToString(event.Type), event.Place));
    }

    std::vector<std::string> m_heard;
};

/// The game's services in an empty scene.
class AdsTest : public NetTest {
protected:
    static constexpr double kLongerThanAVideo = 4;

    static device::AdNetworks& Networks() { return device::AdNetworks::Current(); }

    void StartServices() {
        // A test may boot by itself first, to prepare the phone or the networks before the
        // services start.
        if (!game) Boot();
        G::Init();
        witness = G::App().Object().Add<AdWitness>();
    }

    /// With the server, and logged in as a new guest.
    void GoOnline() {
        server.Start();
        options.server = server.Address();
        StartServices();
        Net().Connect();
        Run(Net().QUICK_JOIN());
        Run(Net().QUICK_LOGIN());
    }

    LocalServer server{{.now = "2027-01-04T12:00:00Z"}};
    Ref<AdWitness> witness;
};

}  // namespace zq::test
