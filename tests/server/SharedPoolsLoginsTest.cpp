#include "SharedPools.h"

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>

#include "ServerTest.h"
#include "support/Floods.h"

namespace zq::test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr std::string_view kBusy = "MSG|3";
constexpr int kCrowdAddresses = 20;
/// The longest that a crowd floods, and the most that it asks, whatever happens.
constexpr auto kLongestFlood = seconds(120);
constexpr int kMostAsked = 200'000;

std::string CrowdAddress(int index) {
    return fmt::format("127.0.1.{}", index + 1);
}

/// Connections from 20 addresses that each ask again the moment they are answered, refused or not, until this object
/// goes or the flood's time is up. What each asks is `next(connection, count)`.
class Crowd {
public:
    Crowd(std::deque<RawClient>& connections, std::function<std::string(std::size_t, int)> next)
        : m_connections(connections), m_next(std::move(next)) {
        m_thread = std::jthread([this](const std::stop_token& stop) { Flood(stop); });
    }
    ~Crowd() { m_thread = {}; }
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    int Answered() const { return m_answered; }
    int Served() const { return m_served; }
    /// How many of its connections have been refused as busy at least once.
    int EverRefused() const { return m_everRefused; }

private:
    void Flood(const std::stop_token& stop) {
        const std::size_t count = m_connections.size();
        std::vector<pollfd> sockets;
        std::vector<std::string> received(count);
        std::vector<int> asked(count, 0);
        std::vector<char> refused(count, 0);
        for (std::size_t index = 0; index < count; ++index) {
            RawClient& connection = m_connections[index];
            sockets.push_back({.fd = connection.Socket(), .events = POLLIN, .revents = 0});
            connection.SendBytes(connection.Encode(m_next(index, asked[index]++)));
        }
        const auto deadline = Clock::now() + kLongestFlood;
        std::array<char, 4096> bytes{};
        while (!stop.stop_requested() && Clock::now() < deadline && m_answered < kMostAsked) {
            if (poll(sockets.data(), sockets.size(), 50) <= 0) continue;
            for (std::size_t index = 0; index < count; ++index) {
                if ((sockets[index].revents & POLLIN) == 0) continue;
                const ssize_t size = recv(sockets[index].fd, bytes.data(), bytes.size(), MSG_DONTWAIT);
                if (size <= 0) {
                    sockets[index].fd = -1;
                    continue;
                }
                std::string& frames = received[index];
                frames.append(bytes.data(), static_cast<std::size_t>(size));
                for (std::size_t end = frames.find('\0'); end != std::string::npos; end = frames.find('\0')) {
                    const bool isBusy = frames.compare(0, end, kBusy) == 0;
                    frames.erase(0, end + 1);
                    ++m_answered;
                    if (!isBusy) ++m_served;
                    if (isBusy && std::exchange(refused[index], 1) == 0) ++m_everRefused;
                    m_connections[index].SendBytes(m_connections[index].Encode(m_next(index, asked[index]++)));
                }
            }
        }
    }

    std::deque<RawClient>& m_connections;
    std::function<std::string(std::size_t, int)> m_next;
    std::atomic<int> m_answered = 0;
    std::atomic<int> m_served = 0;
    std::atomic<int> m_everRefused = 0;
    std::jthread m_thread;
};

/// What the game asks as a newcomer, each of which the server must answer with a verdict within the game's patience:
/// a fresh id, the join, and logins to the account again and again, as a player who starts the game often.
void ExpectTheGamesStepsServed(int port, const std::string& from) {
    RawClient client(port, from);
    const auto timed = [&](const std::string& request) {
        const auto start = Clock::now();
        std::string answer = client.Ask(request);
        EXPECT_LT(Clock::now() - start, kGamesPatience) << request;
        return answer;
    };
    const std::string id = FieldsOf(timed("ge_pu||my_name")).at(1);
    EXPECT_EQ(timed(fmt::format("jo||{}|-1234|||||0|pc|", id)), id) << "a newcomer from " << from << " joins";
    for (int login = 0; login < 10; ++login) {
        EXPECT_THAT(timed(fmt::format("login||{}|-1234|en|pc_web|ver_and:1", id)), StartsWith(id + "|"))
            << "login " << login;
    }
}

/// A household whose devices each log in to an account of their own at once, as when they all start the game: each
/// gets its verdict within the game's patience.
void ExpectAHouseholdsLoginsServed(int port, const std::string& from) {
    constexpr int kDevices = 8;
    std::deque<RawClient> devices;
    for (int device = 0; device < kDevices; ++device) {
        devices.emplace_back(port, from).JoinAs(fmt::format("home{}", device));
    }
    std::vector<pollfd> sockets;
    const auto start = Clock::now();
    for (int device = 0; device < kDevices; ++device) {
        RawClient& client = devices[static_cast<std::size_t>(device)];
        client.SendBytes(client.Encode(fmt::format("login||home{}|{}|en|pc_web|q", device, RawClient::kPassword)));
        sockets.push_back({.fd = client.Socket(), .events = POLLIN, .revents = 0});
    }
    // Well past the game's patience, so that a late verdict shows as late rather than as none.
    const auto deadline = start + 4 * kGamesPatience;
    int answered = 0;
    while (answered < kDevices && Clock::now() < deadline) {
        if (poll(sockets.data(), sockets.size(), 50) <= 0) continue;
        for (std::size_t device = 0; device < sockets.size(); ++device) {
            if ((sockets[device].revents & POLLIN) == 0) continue;
            const std::optional<std::string> answer = devices[device].Receive();
            sockets[device].fd = -1;
            ++answered;
            EXPECT_LT(Clock::now() - start, kGamesPatience) << "device " << device;
            EXPECT_THAT(answer.value_or(""), AllOf(StartsWith("login|"), HasSubstr(fmt::format("|home{}|", device))))
                << "device " << device;
        }
    }
    EXPECT_EQ(answered, kDevices) << "verdicts within " << std::chrono::duration<double>(Clock::now() - start).count()
                                  << " seconds";
}

/// A pool that every peer shares, and a crowd of 20 addresses that obeys every rule while it floods it.
struct Pool {
    const char* name;
    /// A patch of "rules.json".
    std::string_view rules;
    /// Connections from each of the crowd's addresses.
    int connectionsEach;
    /// Makes each connection ready to flood, as the `index`th of its address.
    std::function<void(RawClient& connection, int address, int index)> prepare;
    /// What a connection asks next.
    std::function<std::string(std::size_t connection, int count)> next;
    /// Whether the crowd has taken all that it can, so that the honest client comes at the worst moment.
    std::function<bool(const Crowd& crowd, std::size_t connections)> isAtItsWorst;
    /// Newcomers, from addresses of their own, once the crowd is at its worst.
    int newcomers;
    /// What each of them does.
    void (*honest)(int port, const std::string& from) = ExpectTheGamesStepsServed;
};

std::string AccountOf(int address, int index) {
    return fmt::format("crowd{}x{}", address, index);
}

const Pool kPools[] = {
    {
        // Accounts of the crowd log in with their right passwords again and again: more of them than there are
        // places to stretch, within a day's joins of 20 addresses.
        .name = "StretchingPlacesForLogins",
        .rules = "{}",
        .connectionsEach = 14,
        .prepare = [](RawClient& connection, int address, int index) { connection.JoinAs(AccountOf(address, index)); },
        .next =
            [](std::size_t connection, int) {
                return fmt::format("login||{}|{}|en|pc_web|ver_and:1",
                                   AccountOf(static_cast<int>(connection) / 14, static_cast<int>(connection) % 14),
                                   RawClient::kPassword);
            },
        .isAtItsWorst = [](const Crowd& crowd,
                           std::size_t connections) { return crowd.Answered() > static_cast<int>(2 * connections); },
        .newcomers = 1,
    },
    {
        // Each of the crowd's addresses logs in again the moment it is answered, one login at a time, so that it has
        // none under way whenever it asks, while a household has several at once.
        .name = "StretchersTakenInTurn",
        .rules = "{}",
        .connectionsEach = 1,
        .prepare = [](RawClient& connection, int address, int) { connection.JoinAs(AccountOf(address, 0)); },
        .next =
            [](std::size_t connection, int) {
                return fmt::format("login||{}|{}|en|pc_web|q", AccountOf(static_cast<int>(connection), 0),
                                   RawClient::kPassword);
            },
        .isAtItsWorst = [](const Crowd& crowd,
                           std::size_t connections) { return crowd.Answered() > static_cast<int>(20 * connections); },
        .newcomers = 1,
        .honest = ExpectAHouseholdsLoginsServed,
    },
    {
        // The crowd joins with fresh names until the day's joins are spent, and goes on asking.
        .name = "TheDaysJoins",
        .rules = R"({"bounds": {"joins_per_day": 400, "joins_per_address_per_day": 20}})",
        .connectionsEach = 4,
        .prepare = [](RawClient&, int, int) {},
        .next = [](std::size_t connection,
                   int count) { return fmt::format("jo||joiner{}x{}|pw|||||0|pc|", connection, count); },
        .isAtItsWorst = [](const Crowd& crowd,
                           std::size_t connections) { return crowd.EverRefused() == static_cast<int>(connections); },
        .newcomers = 5,
    },
};

/// The crowd's connections, each prepared, and their flood.
class Flooding : public PoolCrowd {
public:
    Flooding(int port, const Pool& pool) {
        const auto count = static_cast<std::size_t>(kCrowdAddresses) * static_cast<std::size_t>(pool.connectionsEach);
        TakeDescriptors(count, count);
        for (int address = 0; address < kCrowdAddresses; ++address) {
            for (int index = 0; index < pool.connectionsEach; ++index) {
                pool.prepare(m_connections.emplace_back(port, CrowdAddress(address)), address, index);
            }
        }
        m_crowd.emplace(m_connections, pool.next);
    }

    /// Waits until the crowd has taken all that it can.
    bool ReachesItsWorst(const Pool& pool) const {
        const bool reached = Eventually([&] { return pool.isAtItsWorst(*m_crowd, m_connections.size()); }, seconds(60));
        if (!reached) ADD_FAILURE() << pool.name << ": " << m_crowd->Answered() << " answers";
        return reached;
    }

private:
    // The flood goes before the connections that it uses.
    std::deque<RawClient> m_connections;
    std::optional<Crowd> m_crowd;
};

SharedPool AsShared(const Pool& pool) {
    return {
        .name = pool.name,
        .options = {.now = "2027-01-04T12:00:00Z"},
        .patches = {{"rules.json", std::string(pool.rules)}},
        .before = {},
        .flood = [&pool](LocalServer& server) -> std::unique_ptr<PoolCrowd> {
            auto flooding = std::make_unique<Flooding>(server.Port(), pool);
            if (!flooding->ReachesItsWorst(pool)) return nullptr;
            return flooding;
        },
        .honest =
            [&pool](LocalServer& server) {
                for (int newcomer = 0; newcomer < pool.newcomers; ++newcomer) {
                    pool.honest(server.Port(), fmt::format("127.0.2.{}", newcomer + 1));
                }
            },
    };
}

std::vector<SharedPool> LoginPools() {
    std::vector<SharedPool> pools;
    for (const Pool& pool : kPools) pools.push_back(AsShared(pool));
    return pools;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Logins, SharedPools, testing::ValuesIn(LoginPools()), NameOfPool);

}  // namespace zq::test
