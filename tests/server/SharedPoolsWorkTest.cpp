// What peers share of the server's work and its disk: a crowd from 20 addresses, with many accounts each and every
// rule obeyed, sends the longest requests that the server takes, as fast as it is answered, while a player from
// another address goes through the game's own steps and is served within the game's patience.

#include "SharedPools.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>

#include "ServerTest.h"
#include "base/Numbers.h"
#include "support/EveryRequest.h"
#include "support/Floods.h"
#include "support/ServerDatabase.h"

namespace zq::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kAddresses = 20;
constexpr int kAccountsPerAddress = 12;
/// Requests that each of the crowd's connections sends before it reads their replies.
constexpr int kPipelined = 8;
/// How long the game waits for the reply to a private value's upload or read, the shortest of its waits.
constexpr auto kPatience = std::chrono::seconds(4);
/// The crowd's reports in all, small enough for the flood to pass it many times.
constexpr int kReportsKept = 40;

struct Flood {
    const char* name;
    const char* pool;
    /// What the crowd's account says once, after its nickname.
    std::function<std::string(std::string_view nick)> first;
    /// The request that the account sends again and again; `next` names another of the crowd.
    std::function<std::string(int round, std::string_view next)> request;
    /// Checks what the flood left on disk.
    std::function<void(const LocalServer&)> left;
};

/// `count` times `item`, joined as a list of a request.
std::string Repeated(std::string_view item, int count) {
    std::string list;
    list.reserve((item.size() + 1) * static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        if (index > 0) list += '|';
        list += item;
    }
    return list;
}

std::int64_t Count(const LocalServer& server, const std::string& sql) {
    return TryParseInt64(RunSql(server, sql)).value_or(0);
}

const std::vector<Flood>& Floods() {
    const auto nothing = [](std::string_view) { return std::string(); };
    const auto nothingLeft = [](const LocalServer&) {};
    static const std::vector<Flood> floods{
        {"RewritesOfOneName", "lock: uploads that rewrite one name as often as a frame holds", nothing,
         [](int round, std::string_view) { return "se||" + Repeated(fmt::format("name|{}", round % 10), 7'000); },
         nothingLeft},
        {"ReadsOfOneName", "lock: reads of as many names as a frame holds", nothing,
         [](int, std::string_view) { return "ge||" + Repeated("n", 21'500); }, nothingLeft},
        {"DeletionsOfMails", "lock: deletions of as many mails as a frame holds", nothing,
         [](int round, std::string_view) { return "m_d||" + Repeated(std::to_string(round % 10), 32'000); },
         nothingLeft},
        {"ClaimsOfMails", "lock: claims of as many mails as a frame holds", nothing,
         [](int round, std::string_view) { return "m_r||" + Repeated(std::to_string(round % 10), 32'000); },
         nothingLeft},
        {"LargestLegalUploads", "lock and disk: the largest legal uploads, on accounts at their bounds", nothing,
         [](int round, std::string_view) {
             const std::string value(600, static_cast<char>('a' + round % 26));
             return "se||" + ListOf(100, [&](int pair) { return fmt::format("v{}|{}", pair, value); });
         },
         [](const LocalServer& server) {
             EXPECT_LE(Count(server, "SELECT max(n) FROM (SELECT count(*) AS n FROM private_values GROUP BY account)"),
                       100);
         }},
        {"ReportsOfLongestLines", "disk: reports of the longest lines",
         [](std::string_view) { return "chat||send|" + LongestLine(); },
         [](int, std::string_view next) { return fmt::format("chat||block|{}|{}", next, LongestLine()); },
         [](const LocalServer& server) {
             EXPECT_LE(Count(server, "SELECT count(*) FROM chat_reports"), kReportsKept);
             EXPECT_LE(Count(server, "SELECT max(length(CAST(text AS BLOB))) FROM chat_reports"), 3000);
         }},
        {"UsageReportsOfMadeUpNames", "disk: usage reports of made-up names", nothing,
         [](int round, std::string_view next) { return fmt::format("log_add||{}{}|1", Bulk(round, 600), next); },
         [](const LocalServer& server) {
             EXPECT_LE(Count(server, "SELECT count(*) FROM counters"), 1000);
             const fs::path log = server.DatabaseFile().string() + "-wal";
             EXPECT_TRUE(Eventually([&] {
                 std::error_code none;
                 return fs::file_size(log, none) <= (4 << 20);
             })) << "the log is cut back once the flood is over";
         }},
    };
    return floods;
}

/// The crowd: on a thread for each address, its accounts each keep a few of the flood's requests on their way until
/// told to stop, or for at most a minute.
class Crowd : public PoolCrowd {
public:
    Crowd(int port, const Flood& flood) {
        for (int address = 0; address < kAddresses; ++address) {
            m_threads.emplace_back(
                [this, port, &flood, address](const std::stop_token& stop) { Run(stop, port, flood, address); });
        }
    }

    /// How many of the crowd's accounts are flooding.
    int Flooding() const { return m_flooding; }
    std::string Failure() override {
        const std::scoped_lock lock(m_mutex);
        return m_failure;
    }

private:
    static std::string Nick(int address, int account) { return fmt::format("c{}_{}", address, account); }

    void Run(const std::stop_token& stop, int port, const Flood& flood, int address) {
        bool joined = false;
        try {
            std::vector<std::unique_ptr<RawClient>> accounts;
            for (int account = 0; account < kAccountsPerAddress; ++account) {
                auto& client = accounts.emplace_back(
                    std::make_unique<RawClient>(port, LoopbackAddress(static_cast<std::size_t>(address) + 1)));
                client->JoinAs(Nick(address, account));
                if (const std::string first = flood.first(Nick(address, account)); !first.empty()) client->Ask(first);
            }
            // All of the crowd floods at once, rather than slow the joins of those that are still joining.
            joined = true;
            m_joined.arrive_and_wait();
            // Made once, so that the crowd spends its time sending them.
            constexpr int kVariants = 2;
            std::vector<std::string> batches;
            for (int account = 0; account < kAccountsPerAddress; ++account) {
                const std::string next = Nick((address + 1) % kAddresses, account);
                for (int variant = 0; variant < kVariants; ++variant) {
                    std::string& bytes = batches.emplace_back();
                    for (int request = 0; request < kPipelined; ++request) {
                        bytes += accounts[static_cast<std::size_t>(account)]->Encode(
                            flood.request(variant * kPipelined + request, next));
                    }
                }
            }
            m_flooding += kAccountsPerAddress;
            const auto until = Clock::now() + std::chrono::minutes(1);
            for (int round = 0; !stop.stop_requested() && Clock::now() < until && round < 100'000; ++round) {
                for (int account = 0; account < kAccountsPerAddress; ++account) {
                    accounts[static_cast<std::size_t>(account)]->SendBytes(batches.at(
                        static_cast<std::size_t>(account) * kVariants + static_cast<std::size_t>(round % kVariants)));
                }
                for (auto& client : accounts) {
                    for (int reply = 0; reply < kPipelined;) {
                        const std::optional<std::string> frame = client->Receive();
                        if (!frame) throw std::runtime_error("the server hung up on the crowd");
                        if (!frame->starts_with("CHAT|") && !frame->starts_with("ALERT|")) ++reply;
                    }
                }
            }
        } catch (const std::exception& error) {
            if (!joined) m_joined.count_down();
            const std::scoped_lock lock(m_mutex);
            m_failure = error.what();
        }
    }

    std::atomic<int> m_flooding = 0;
    std::latch m_joined{kAddresses};
    std::mutex m_mutex;
    std::string m_failure;
    std::vector<std::jthread> m_threads;
};

std::string HonestAddress() {
    return LoopbackAddress(200);
}

/// A player of another address logs in, uploads a stage and reads it back, three times over.
void UploadAndReadAStage(LocalServer& server) {
    const std::string stage = std::string(1900, '3');
    Clock::duration longest{};
    for (int session = 0; session < 3; ++session) {
        SCOPED_TRACE(session);
        RawClient player(server.Port(), HonestAddress());
        const auto served = [&](const std::function<std::string()>& step, std::string_view what) {
            const auto start = Clock::now();
            std::string reply = step();
            const Clock::duration took = Clock::now() - start;
            EXPECT_LT(took, kPatience) << what;
            longest = std::max(longest, took);
            return reply;
        };
        EXPECT_THAT(served([&] { return player.LogInAs("honest"); }, "login"), StartsWith("honest|"));
        EXPECT_EQ(served([&] { return player.Ask(fmt::format("se||stage_state|{}|gem|{}", stage, session)); },
                         "an upload of a stage"),
                  "ok");
        EXPECT_EQ(served([&] { return player.Ask("ge||nick|gem|gold|stage_state|flag"); }, "a read"),
                  fmt::format("honest|{}|500|{}|none", session, stage));
    }
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(longest).count();
    testing::Test::RecordProperty("longest_step_ms", std::to_string(milliseconds));
}

std::vector<SharedPool> WorkPools() {
    std::vector<SharedPool> pools;
    for (const Flood& flood : Floods()) {
        pools.push_back({
            .name = flood.name,
            .options = {.now = "2027-01-04T12:00:00Z"},
            .patches = {{"rules.json", fmt::format(R"({{"bounds": {{"joins_per_address_per_day": 1000000,
                                                                    "chat_reports": {}}}}})",
                                                   kReportsKept)}},
            .before = [](LocalServer& server) { RawClient(server.Port(), HonestAddress()).JoinAs("honest"); },
            .flood = [&flood](LocalServer& server) -> std::unique_ptr<PoolCrowd> {
                auto crowd = std::make_unique<Crowd>(server.Port(), flood);
                const bool flooding = Eventually([&] { return crowd->Flooding() == kAddresses * kAccountsPerAddress; },
                                                 std::chrono::seconds(120));
                if (!flooding) {
                    ADD_FAILURE() << flood.pool << ": " << crowd->Failure();
                    return nullptr;
                }
                return crowd;
            },
            .honest = UploadAndReadAStage,
            .after = flood.left,
        });
    }
    return pools;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Work, SharedPools, testing::ValuesIn(WorkPools()), NameOfPool);

}  // namespace zq::test
