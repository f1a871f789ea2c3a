#include <atomic>
#include <chrono>
#include <deque>
#include <limits>
#include <map>
#include <thread>
#include <vector>

#include "ServerTest.h"
#include "support/Floods.h"

namespace zq::test {
namespace {

using Paces = ServerTest;
using Clock = std::chrono::steady_clock;

/// Players who each say lines as fast as the server answers them, each from an address of its own, until they go.
class Chatterers {
public:
    Chatterers(int port, int count) {
        for (int index = 0; index < count; ++index) {
            RawClient& client = m_clients.emplace_back(port, LoopbackAddress(100 + index));
            client.JoinAs(fmt::format("chatterer{}", index));
        }
        m_said = std::vector<std::atomic<int>>(m_clients.size());
        for (std::size_t index = 0; index < m_clients.size(); ++index) {
            m_threads.emplace_back([this, index](const std::stop_token& stop) {
                try {
                    while (!stop.stop_requested()) {
                        const std::string reply = m_clients[index].Ask("chat||send|spam");
                        if (reply == "send|ok") ++m_said[index];
                        if (reply != "send|ok" && reply != "send|fast") ++m_unexpected;
                        m_clients[index].TakePushes();
                    }
                } catch (const std::runtime_error&) {
                    ++m_unexpected;
                }
            });
        }
    }
    ~Chatterers() { Stop(); }
    Chatterers(const Chatterers&) = delete;
    Chatterers& operator=(const Chatterers&) = delete;

    /// The fewest lines that one of them has said.
    int FewestSaid() const {
        int fewest = std::numeric_limits<int>::max();
        for (const std::atomic<int>& said : m_said) fewest = std::min(fewest, said.load());
        return fewest;
    }
    int Said() const {
        int all = 0;
        for (const std::atomic<int>& said : m_said) all += said;
        return all;
    }
    void Stop() {
        for (std::jthread& thread : m_threads) thread.request_stop();
        m_threads.clear();
    }
    /// Answers that were neither a line said nor one too fast.
    int Unexpected() const { return m_unexpected; }

private:
    std::deque<RawClient> m_clients;
    std::vector<std::atomic<int>> m_said;
    std::vector<std::jthread> m_threads;
    std::atomic<int> m_unexpected = 0;
};

TEST_F(Paces, EightSendersAtTheirOwnPaceLeaveAQuietNinthAllOfItsLines) {
    RawClient reader(server.Port(), LoopbackAddress(1));
    reader.JoinAs("reader");
    RawClient honest(server.Port(), LoopbackAddress(2));
    honest.JoinAs("honest");
    Chatterers crowd(server.Port(), 8);
    // By then each has said more than a quiet sender does, and everyone's lines come as fast as they are taken.
    ASSERT_TRUE(Eventually([&] { return crowd.FewestSaid() >= 8; }, std::chrono::seconds(60)));

    // A line every second and a quarter, counted from each answer, so that the server sees them no closer together.
    int through = 0;
    for (int line = 0; line < 10; ++line) {
        const std::string reply = honest.Ask(fmt::format("chat||send|honest {}", line));
        EXPECT_EQ(reply, "send|ok") << line;
        through += reply == "send|ok" ? 1 : 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1250));
    }
    const int crowdSaid = crowd.Said();
    crowd.Stop();
    EXPECT_EQ(through, 10);
    EXPECT_EQ(crowd.Unexpected(), 0);
    int heard = 0;
    for (const std::string& push : reader.TakePushes()) heard += push.starts_with("CHAT|honest|honest ") ? 1 : 0;
    EXPECT_EQ(heard, 10) << "and every reader hears them";
    fmt::print("the quiet sender said 10 of 10 lines beside {} of the eight\n", crowdSaid);
}

TEST_F(Paces, TheAccountsOfOneAddressShareItsPace) {
    std::deque<RawClient> housemates;
    for (int account = 0; account < 5; ++account)
        housemates.emplace_back(server.Port()).JoinAs(fmt::format("mate{}", account));
    const auto start = Clock::now();
    std::map<std::string, int> replies;
    for (RawClient& mate : housemates) {
        for (int line = 0; line < 5; ++line) ++replies[mate.Ask("chat||send|hello")];
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const int said = replies["send|ok"];
    EXPECT_EQ(said + replies["send|fast"], 25) << "a line over the pace is no mute";
    EXPECT_GE(said, 10);
    EXPECT_LE(said, 10 + static_cast<int>(4 * seconds) + 1) << "bursts of 10, and 4 a second, for all of them";
    RawClient neighbour(server.Port(), LoopbackAddress(1));
    neighbour.JoinAs("neighbour");
    EXPECT_EQ(neighbour.Ask("chat||send|hello"), "send|ok") << "another address has a pace of its own";
}

}  // namespace
}  // namespace zq::test
