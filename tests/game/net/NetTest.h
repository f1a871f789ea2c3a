#pragma once

#include <fmt/core.h>

#include "game/frame/ApplicationObject.h"
#include "game/frame/G.h"
#include "game/net/Net_ST.h"
#include "harness/GameTest.h"

namespace zq::test {

/// Writes down what it is told as "code:unread fields", but for changes of the socket's state.
struct Ear : NetEventReceiver {
    void Event(MSG_TYPE type, MSG_paser& reply) override {
        const bool isState = type >= MSG_TYPE::SOCKET_DISCONNECT && type <= MSG_TYPE::SOCKET_MSGWAITING;
        if (isState) return states.push_back(type);
        heard.push_back(fmt::format("{}:{}", static_cast<int>(type), reply.Rest()));
    }

    std::vector<std::string> Take() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;
    std::vector<MSG_TYPE> states;
};

/// The client in an empty scene.
class NetTest : public GameTest {
protected:
    static Net_ST& Net() { return Net_ST::I(); }

    /// On an object that outlives the test.
    static RoutineHandle Begin(Routine routine) { return G::App().Start(std::move(routine)); }
    void Finish(const RoutineHandle& routine) {
        Await([&] { return !routine.IsRunning(); }, "the end of a routine");
    }
    void Run(Routine routine) { Finish(Begin(std::move(routine))); }

    /// Starts waiting for the sender's reply, which goes into `waited`.
    RoutineHandle BeginWait(const NetSender& sender) { return Begin(Keep(Net().Receive_Coroutine(sender))); }
    /// Starts a load, whose answer goes into `loaded`.
    RoutineHandle BeginLoad(PrivateValues defaults) {
        return Begin(Net().OFF_Load(std::move(defaults), [this](const PrivateValues& values) { loaded = values; }));
    }
    static std::string Pending() { return Net().LOADTEXT("PRIVATE_UP_LIST"); }
    /// A private value as the server has it, past the device's copies. Its reply also goes into `waited`.
    std::string OnServer(std::string_view key) {
        ScriptNet sender;
        Net().Call_PrivateValGet(sender, key);
        Finish(BeginWait(sender));
        return waited.m_msg_receive.NextToken();
    }

    QueueObj waited;
    PrivateValues loaded;
    Ear ear;

private:
    Routine Keep(PendingReply reply) { waited = co_await reply; }
};

}  // namespace zq::test
