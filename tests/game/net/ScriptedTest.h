#pragma once

#include <thread>

#include "device/network/Network.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/net/NetSocket.h"
#include "net/FakePeer.h"
#include "net/NetTest.h"
#include "wire/Checksum.h"

namespace zq::test {

/// The client against a peer that says just what the test tells it to.
class ScriptedTest : public NetTest {
protected:
    static constexpr std::uint16_t kKey = 4242;

    void SetUp() override {
        options.server = peer.Address();
        Boot();
        Net().Connect();
        Greet();
    }

    /// Game time passes until the client calls. Its call, and then the greeting, are waited for with the game standing
    /// still, so that no patience of the client's runs out however slowly its receiving thread is served.
    void Answer() {
        Await(
            [&] {
                const Ref<NetSocket> socket = SceneObject::FindFirst<NetSocket>();
                if (!socket || !socket->IsDialling()) return peer.Accept();
                Stall([&] { return peer.Accept(); });
                return true;
            },
            "a connection");
    }

    void Greet() {
        Answer();
        peer.line->Say(fmt::format("CHUNK|{}", kKey));
        Stall([] { return SceneObject::FindFirst<NetSocket>()->IsGreetingWaiting(); });
        Await([] { return Net().Get_State() > SOCKET_STATE::CONNECTING; }, "the greeting");
    }

    /// The next request, with its checksum tested and taken out.
    std::string Hear() {
        std::optional<std::string> frame;
        Await([&] { return (frame = peer.line->Hear()).has_value(); }, "a request");
        const std::optional<wire::Message> message = wire::SplitMessage(*frame);
        if (!message) return *frame;
        EXPECT_EQ(*frame, Sealed(*frame));
        return fmt::format("{}||{}", message->command, message->fields);
    }

    static std::string Sealed(std::string_view text) { return wire::Checksum(kKey).Seal(text); }

    /// Returns once the client has taken that many frames.
    void SendBytes(std::string_view bytes, int frames) {
        const unsigned before = device::Network::Arrivals();
        peer.line->SendBytes(bytes);
        Stall([&] { return device::Network::Arrivals() != before; });
        for (; frames > 0; --frames) Engine::Current().Step();
    }
    void Say(std::string_view text) { SendBytes(wire::Frame(text), 1); }
    void Reply(std::string_view text) { Say(Sealed(text)); }

    void HangUp() {
        peer.line.reset();
        Stall([] { return Net().Get_State() == SOCKET_STATE::DISCONNECT; });
    }

    void LogIn() {
        const bool isFirstLogin = Net().LoginId().empty();
        Net().Call_Login(nullptr, "ann", "123", "pc_web");
        Hear();
        Reply("login||ann||||Ann||10|500|5:0:5:3:0:3|||0");
        if (!isFirstLogin) return;
        EXPECT_THAT(Hear(), testing::StartsWith("se||push_id|"));
        Reply("se||ok");
    }
    static constexpr const char* kAutomaticLogin = "login||ann|123|en|pc_web|q";

    /// Game time passes, however silent the peer is.
    static void Rush(double seconds) {
        const double end = Time::Unscaled() + seconds - Time::kStep / 2;
        while (Time::Unscaled() < end) Engine::Current().Step();
    }

    /// Waits for the receiving thread while the game stands still.
    static void Stall(const std::function<bool()>& condition) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > limit) throw std::runtime_error("nothing arrived");
            std::this_thread::yield();
        }
    }

    FakePeer peer;
};

}  // namespace zq::test
