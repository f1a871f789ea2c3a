#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <system_error>
#include <thread>

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Numbers.h"
#include "base/Random.h"
#include "base/Text.h"
#include "net/FakePeer.h"
#include "net/NetTest.h"
#include "support/Process.h"
#include "wire/Checksum.h"
#include "wire/FieldReader.h"

namespace zq::test {
namespace {

constexpr std::uint16_t kKey = 4242;
constexpr int kFirstStars = 10;
constexpr int kPrice = 7;
constexpr int kProceeds = 3;
constexpr int kMailStars = 50;
constexpr const char* kEarned = "TEST_EARNED";

/// A `T` in memory that the processes forked after it share.
template <typename T>
class SharedMemory {
public:
    SharedMemory() : m_memory(mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) {
        if (m_memory == MAP_FAILED) throw std::system_error(errno, std::generic_category(), "mmap");
        m_value = new (m_memory) T();
    }
    ~SharedMemory() {
        m_value->~T();
        munmap(m_memory, sizeof(T));
    }
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    T& operator*() const { return *m_value; }
    T* operator->() const { return m_value; }

private:
    void* m_memory;
    T* m_value = nullptr;
};

/// A server of stars in a process of its own, which outlives the killed runs of the game. It refuses, drops and delays
/// uploads at random, and keeps account of every star that it granted or took.
///
/// It is forked while the test has no thread but its main one, so that the runs of the game can be forked later.
class StarServer {
public:
    explicit StarServer(std::uint64_t seed) : m_random(seed) {
        static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);
        std::fflush(nullptr);
        const pid_t test = getpid();
        m_process = fork();
        if (m_process < 0) throw std::system_error(errno, std::generic_category(), "fork");
        if (m_process == 0) Serve(test);
    }
    ~StarServer() { Stop(); }
    StarServer(const StarServer&) = delete;
    StarServer& operator=(const StarServer&) = delete;

    const std::string& Address() const { return m_peer.Address(); }

    struct Account {
        int stars = kFirstStars;
        /// Stars that the server itself gave or took, its first ones among them.
        int granted = kFirstStars;
        int items = 0;
        int uploads = 0;
        int refused = 0;
        int dropped = 0;
        int delayed = 0;
    };
    /// Stops the server, and gives its books as it left them.
    Account Books() {
        Stop();
        const Ledger& books = *m_shared;
        return {books.stars, books.granted, books.items, books.uploads, books.refused, books.dropped, books.delayed};
    }
    /// From now on every upload is answered at once.
    void BeFair() { m_shared->isFair = true; }

private:
    /// The account and the switches, which both processes reach.
    struct Ledger {
        std::atomic<int> stars = kFirstStars;
        std::atomic<int> granted = kFirstStars;
        std::atomic<int> items = 0;
        std::atomic<int> uploads = 0;
        std::atomic<int> refused = 0;
        std::atomic<int> dropped = 0;
        std::atomic<int> delayed = 0;
        std::atomic<bool> isFair = false;
        std::atomic<bool> isStopping = false;
    };

    /// Tells the server to stop after the frame that it is answering, and waits for it. A server that failed fails
    /// the test.
    void Stop() {
        if (m_process <= 0) return;
        m_shared->isStopping = true;
        const int status = AwaitChild(std::exchange(m_process, 0), 60s, "the star server");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS) << "the star server failed";
    }

    /// In the server's process, until it is told to stop or the test ends.
    [[noreturn]] void Serve(pid_t test) {
        // Or the test ended before it could be told to take the server with it.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != test) _exit(EXIT_FAILURE);
        try {
            while (!m_shared->isStopping) {
                if (!ServeOnce()) std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "the star server: %s\n", failure.what());
            _exit(EXIT_FAILURE);
        }
        // Without destructors: the test's objects belong to the test's process.
        _exit(EXIT_SUCCESS);
    }

    /// Whether there was a frame to answer.
    bool ServeOnce() {
        if (m_peer.Accept()) m_peer.line->Say(fmt::format("CHUNK|{}", kKey));
        const std::optional<std::string> frame = m_peer.line ? m_peer.line->Hear() : std::nullopt;
        if (!frame) return false;
        // Not the heartbeat.
        if (const std::optional<wire::Message> message = wire::SplitMessage(*frame)) {
            Answer(std::string(message->command), wire::FieldReader(message->fields));
        }
        return true;
    }

    void Answer(const std::string& command, wire::FieldReader fields) {
        Ledger& account = *m_shared;
        if (command == "se" || command == "se_hush") {
            Upload(command, fields);
        } else if (command == "login") {
            Reply(fmt::format("login||ann||||Ann||{}|500|{}|||0", account.stars.load(), kHearts));
        } else if (command == "ge") {
            std::vector<std::string> values;
            while (!fields.AtEnd())
                values.push_back(fields.NextToken() == "gem" ? std::to_string(account.stars.load()) : "");
            Reply("ge||" + Join(values, "|"));
        } else if (command == "m_r") {
            Grant(kMailStars);
            Reply("m_r||ok");
        } else if (command == "inven") {
            Trade(fields.NextToken());
        } else {
            Reply(command + "||ok");
        }
    }

    void Trade(const std::string& topic) {
        Ledger& account = *m_shared;
        const bool isBuy = topic == "buy";
        const bool isSell = topic == "sell";
        if ((isBuy && account.stars < kPrice) || (isSell && account.items == 0)) {
            Reply(fmt::format("inven||{}|fail", topic));
            return;
        }
        if (isBuy) {
            Grant(-kPrice);
            ++account.items;
        } else if (isSell) {
            Grant(kProceeds);
            --account.items;
        }
        const std::string balances = fmt::format("{}|500|{}", account.stars.load(), kHearts);
        const std::string status = isBuy || isSell ? "ok|" : "";
        const std::string inventory =
            topic == "money"
                ? ""
                : fmt::format(R"(|{{"max":20,"item_list":[{{"id":4,"count":{}}}]}})", account.items.load());
        Reply(fmt::format("inven||{}|{}{}{}", topic, status, balances, inventory));
    }

    void Upload(const std::string& command, wire::FieldReader& pairs) {
        Ledger& account = *m_shared;
        ++account.uploads;
        const int fate = account.isFair ? 100 : m_random.Range(0, 100);
        if (fate < 15) {
            ++account.refused;
            m_peer.line->Say("MSG|10");
            return;
        }
        if (fate >= 20) {
            while (!pairs.AtEnd()) {
                const std::string key = pairs.NextToken();
                const std::string value = pairs.NextToken();
                if (key == "gem") account.stars = ParseInt(value);
            }
        }
        if (fate < 30) {
            // Before or after it was taken, the line is cut and the answer lost.
            ++account.dropped;
            m_peer.line.reset();
            return;
        }
        if (fate < 40) {
            ++account.delayed;
            std::this_thread::sleep_for(std::chrono::milliseconds(m_random.Range(1, 40)));
        }
        Reply(command + "||ok");
    }

    void Grant(int stars) {
        m_shared->stars += stars;
        m_shared->granted += stars;
    }

    void Reply(std::string_view text) { m_peer.line->Say(wire::Checksum(kKey).Seal(text)); }

    static constexpr const char* kHearts = "5:0:5:3:0:3";

    /// Made before the fork, so that the test knows the address.
    FakePeer m_peer;
    SharedMemory<Ledger> m_shared;
    Random m_random;
    pid_t m_process = 0;
};

/// Runs of the game, each killed at a moment of chance, that earn and spend stars offline while they buy, sell and
/// claim mail on a server that loses uploads and their answers.
class OfflineStore : public NetTest {
protected:
    /// Stars earned on the device, stored in the same frame as the balance that holds them.
    static int Earned() { return TryParseInt(Net().LOADTEXT(kEarned)).value_or(0); }

    void Join(const std::string& address) {
        options.server = address;
        Boot();
        // As the main scene does, the balance is read from the device before anything is earned.
        Run(Net().OFF_Load({{"gem", "0"}}));
        Net().Connect();
        Net().Call_Login(nullptr, "ann", "123", "pc_web");
    }

    void Act(Random& random) {
        const int choice = random.Range(0, 100);
        if (choice < 35) {
            const int change = std::max(random.Range(-12, 30), -Net().INVEN_GEM);
            Net().SAVETEXT(kEarned, std::to_string(Earned() + change));
            Begin(Net().OFF_Save({{"gem", std::to_string(Net().INVEN_GEM + change)}}));
        } else if (choice < 45) {
            Net().SetDisConnect(random.Range(0, 2) == 0 ? -1 : 0);
        } else if (choice < 60) {
            Net().Call_InvenBuy(nullptr, "4:1");
        } else if (choice < 70) {
            Net().Call_InvenSell(nullptr, "4:1");
        } else if (choice < 85) {
            Net().Call_MailRead(nullptr, "7");
        } else if (choice < 95) {
            Begin(Net().OFF_Load());
        } else {
            Begin(Net().OFF_Load({{"gem", "0"}}));
        }
    }

    /// In a process of its own, which plays until it is killed.
    void PlayUntilKilled(StarServer& server, std::uint64_t seed) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            Random random(seed);
            const auto killAt = std::chrono::microseconds(random.Range(0, 300'000));
            const std::jthread killer([killAt] {
                std::this_thread::sleep_for(killAt);
                kill(getpid(), SIGKILL);
            });
            try {
                Join(server.Address());
                for (;;) {
                    Act(random);
                    for (int frames = random.Range(1, 12); frames > 0; --frames) game->Step();
                }
            } catch (const std::exception& failure) {
                std::fprintf(stderr, "run %llu: %s\n", static_cast<unsigned long long>(seed), failure.what());
                _exit(EXIT_FAILURE);
            }
        }
        const int status = AwaitChild(child, 60s, "run " + std::to_string(seed));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "in run " << seed;
    }
};

/// ZQ_STORE_RUNS asks for a longer series.
TEST_F(OfflineStore, NoStarIsLostOrDoubledWhateverTheOrderOfEarningsTradesFailuresAndKills) {
    const char* asked = std::getenv("ZQ_STORE_RUNS");
    const int runs = asked ? ParseInt(asked) : 12;
    StarServer server(runs);
    for (int run = 0; run < runs && !HasFailure(); ++run) PlayUntilKilled(server, run);

    server.BeFair();
    Join(server.Address());
    Await([] { return Net().IsLoggedIn(); }, "the login");
    for (int load = 0; load < 3 && !Pending().empty(); ++load) Run(Net().OFF_Load());
    EXPECT_EQ(Pending(), "");

    const StarServer::Account books = server.Books();
    const int owed = books.granted + Earned();
    fmt::print("{} runs killed, {} uploads, {} refused, {} dropped, {} delayed; stars lost {}, doubled {}\n", runs,
               books.uploads, books.refused, books.dropped, books.delayed, std::max(owed - books.stars, 0),
               std::max(books.stars - owed, 0));
    EXPECT_EQ(books.stars, owed);
    EXPECT_EQ(Net().INVEN_GEM, owed);
    EXPECT_GT(books.refused + books.dropped, 0);
}

}  // namespace
}  // namespace zq::test
