// Crowds from 20 addresses, each obeying every rule, that spend the places, the chat as readers receive it and a side's
// link, while a player of another address logs in and plays a duel as the game does.

#include "SharedPools.h"

#include <chrono>
#include <memory>
#include <thread>

#include <unistd.h>

#include "ServerTest.h"
#include "Sides.h"
#include "support/Floods.h"

namespace zq::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kAddresses = 20;
/// The places that 1,000 descriptors leave the server.
constexpr std::size_t kPlaces = 360;
constexpr auto kPlay = std::chrono::seconds(8);

/// The crowd's `index`th member comes from this address.
std::string CrowdAddress(std::size_t index) {
    return LoopbackAddress(index % kAddresses);
}

/// Connections that each send a keep-alive twice a second, and come back at once when they are closed.
class Speakers : public PoolCrowd {
public:
    explicit Speakers(int port) {
        TakeDescriptors(kPlaces + 64, kPlaces + 64);
        for (std::size_t index = 0; index < kPlaces; ++index) m_sockets.push_back(Speak(port, index));
        m_thread = std::jthread([this, port](const std::stop_token& stop) {
            for (const auto start = Clock::now();
                 !stop.stop_requested() && Clock::now() - start < std::chrono::minutes(2);) {
                for (std::size_t index = 0; index < m_sockets.size(); ++index) {
                    if (m_sockets[index] >= 0 && !HasEnded(m_sockets[index])) {
                        send(m_sockets[index], kKeepAlive.data(), kKeepAlive.size(), MSG_NOSIGNAL);
                        continue;
                    }
                    if (m_sockets[index] >= 0) close(m_sockets[index]);
                    m_sockets[index] = Speak(port, index);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
        });
    }
    ~Speakers() override {
        m_thread.request_stop();
        m_thread.join();
        for (const int socket : m_sockets) {
            if (socket >= 0) close(socket);
        }
    }

private:
    static inline const std::string kKeepAlive = wire::Frame(wire::kHeartbeat);

    static int Speak(int port, std::size_t index) {
        try {
            const int socket = ConnectFrom(port, CrowdAddress(index));
            send(socket, kKeepAlive.data(), kKeepAlive.size(), MSG_NOSIGNAL);
            return socket;
        } catch (const std::runtime_error&) {
            return -1;
        }
    }

    std::vector<int> m_sockets;
    std::jthread m_thread;
};

/// Accounts of the crowd's, each on a connection of its own, that come back with an automatic login when they are
/// dropped.
class Members {
public:
    Members(int port, std::string_view prefix, std::size_t count) : m_port(port), m_prefix(prefix) {
        TakeDescriptors(count + 64, count + 64);
        for (std::size_t index = 0; index < count; ++index) {
            m_clients.push_back(std::make_unique<RawClient>(port, CrowdAddress(index)));
            m_clients.back()->JoinAs(Name(index));
        }
    }

    std::size_t Count() const { return m_clients.size(); }
    std::string Name(std::size_t index) const { return fmt::format("{}{}", m_prefix, index); }

    /// Asks `request` of the `index`th, back again first when the server has dropped it. Only one thread may ask of
    /// each.
    void Ask(std::size_t index, const std::string& request) {
        try {
            m_clients[index]->Ask(request);
        } catch (const std::runtime_error&) {
            m_clients[index] = std::make_unique<RawClient>(m_port, CrowdAddress(index));
            m_clients[index]->LogInAs(Name(index), true);
        }
    }

private:
    int m_port;
    std::string m_prefix;
    std::vector<std::unique_ptr<RawClient>> m_clients;
};

/// Sides of matches among themselves, one to each place, that say that they are there every two seconds.
class Duellists : public PoolCrowd {
public:
    explicit Duellists(int port) : m_members(port, "side", kPlaces) {
        for (std::size_t index = 0; index < m_members.Count(); ++index) m_members.Ask(index, "pvp||in|test_arena|x");
        m_keepingAlive.emplace(m_members.Count(), std::chrono::milliseconds(2000), std::chrono::minutes(2),
                               [this](std::size_t index) { m_members.Ask(index, "pvp||msg|text|C"); });
    }

private:
    Members m_members;
    std::optional<Pacers> m_keepingAlive;
};

/// Three accounts from each address that each say the longest line every second.
class Talkers : public PoolCrowd {
public:
    explicit Talkers(int port) : m_members(port, "talker", 3 * kAddresses) {
        m_talking.emplace(m_members.Count(), std::chrono::milliseconds(1000), std::chrono::minutes(2),
                          [this](std::size_t index) { m_members.Ask(index, "chat||send|" + LongestChatLine()); });
    }

private:
    Members m_members;
    std::optional<Pacers> m_talking;
};

/// Where the honest players come from, an address of their own each.
std::string Home(std::string_view name) {
    return LoopbackAddress(name == "ann" ? 5000 : 5001);
}

/// Asks as the game does, and fails when the answer takes longer than the game waits.
std::string Ask(RawClient& client, std::string_view request) {
    const auto asked = Clock::now();
    std::string answer = client.Ask(request);
    EXPECT_LT(Clock::now() - asked, kGamesPatience) << request;
    return answer;
}

/// Two players of other addresses log in and play a duel, one of them reading as a phone does.
void LogInAndPlayADuel(LocalServer& server) {
    RawClient ann(server.Port(), Home("ann"));
    RawClient bob(server.Port(), Home("bob"));
    EXPECT_THAT(Ask(ann, "login||ann|4711|en|pc_web|ver_and:1"), StartsWith("ann|"));
    EXPECT_THAT(Ask(bob, "login||bob|4711|en|pc_web|ver_and:1"), StartsWith("bob|"));
    EXPECT_EQ(Ask(ann, "pvp||in|arena 1|a"), "in|ok|1200");
    EXPECT_EQ(Ask(bob, "pvp||in|arena 1|b"), "in|ok|1200");
    // Among the lines of the crowd's chat, which reach bob too until the match takes him.
    ASSERT_THAT(bob.TakePushes(), Contains(HasSubstr("|match|ann|")).Times(1));

    int unanswered = 0;
    {
        // The honest side reads as a phone does; its opponent plays at the game's pace too.
        PacedSide side(ann, 40'000);
        const Pacers opponent(1, std::chrono::milliseconds(1000), kPlay,
                              [&](std::size_t) { Ask(bob, "pvp||msg|text|S|40"); });
        unanswered = side.Play(kPlay);
        EXPECT_THAT(side.Results(), IsEmpty());
        EXPECT_THAT(side.Ask("pvp||end|win|").value_or(""), EndsWith("|end|ok"));
        EXPECT_FALSE(side.Ended()) << "the honest side lost its place";
    }
    EXPECT_EQ(unanswered, 0) << "a request waited longer than the game does";
    EXPECT_EQ(Ask(bob, "pvp||end|lost|"), "end|ok");
    std::vector<std::string> results;
    for (const std::string& push : bob.TakePushes()) {
        if (push.starts_with("PVP_M|msg|result|")) results.push_back(push);
    }
    EXPECT_THAT(results, ElementsAre("PVP_M|msg|result|lost|1184,1216"));
}

template <typename Crowd>
SharedPool DuelPool(const char* name) {
    return {
        .name = name,
        .options = {.now = "2027-01-04T12:00:00Z", .descriptors = 1000},
        .patches = {{"rules.json", R"({"duel_opening_seconds": 0})"}},
        .before =
            [](LocalServer& server) {
                for (const char* player : {"ann", "bob"}) RawClient(server.Port(), Home(player)).JoinAs(player);
            },
        .flood = [](LocalServer& server) -> std::unique_ptr<PoolCrowd> {
            return std::make_unique<Crowd>(server.Port());
        },
        .honest = LogInAndPlayADuel,
    };
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Duels, SharedPools,
                         testing::Values(DuelPool<Speakers>("GamesThatSpeakInEveryPlace"),
                                         DuelPool<Duellists>("SidesOfMatchesAmongThemselvesInEveryPlace"),
                                         DuelPool<Talkers>("TalkersAtTheirPaces")),
                         NameOfPool);

}  // namespace zq::test
