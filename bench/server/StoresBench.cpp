// The target: with every table that peers grow filled to its bound, no request holds the service's lock for more than a
// few milliseconds. The service runs in this process, so that its time is measured without a socket's; a password's
// stretching, which happens outside the lock, is left out.

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <sqlite3.h>

#include "base/Files.h"
#include "base/Text.h"
#include "server/Service.h"
#include "server/store/Identities.h"
#include "support/EveryRequest.h"
#include "support/TemporaryFolder.h"
#include "wire/Frames.h"

namespace zq {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

/// The time that this thread has run: what a request makes the service work, its lock held, without the moments in
/// which a machine with every core busy runs something else.
struct WorkClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<WorkClock>;

    static time_point now() {
        timespec worked{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &worked);
        return time_point(std::chrono::seconds(worked.tv_sec) + std::chrono::nanoseconds(worked.tv_nsec));
    }
};

/// The bounds of rules.json, as rows: accounts short of their most by the walk's joins, and what each may hold.
constexpr std::string_view kFillToTheBounds = R"(
    CREATE TEMP TABLE n AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) SELECT i FROM n;
    INSERT INTO accounts (id, name, password) SELECT 100000 + i, 'filler' || i, 'x' FROM n WHERE i <= 9900;
    CREATE TEMP TABLE fillers AS SELECT id FROM accounts WHERE id > 100000;
    INSERT INTO private_values SELECT id, 'v' || i, 'a value of about the size of most' FROM fillers, n WHERE i < 100;
    INSERT INTO private_values SELECT id, 'nick', 'nick' || id FROM fillers;
    INSERT INTO mails (account, sent, sender_id, sender_nick, title, text, goods, links)
        SELECT id, 0, 'someone', 'x', 'm:t', 'a line of a letter', '', '' FROM fillers, n WHERE i <= 100;
    INSERT INTO mails (account, sent, unread, sender_id, sender_nick, title, text, goods, links)
        SELECT id, 0, i % 2, '', 'Zanquorim', 'i:Day 1 gift', '', 'gold:100', '' FROM fillers, n WHERE i <= 50;
    INSERT INTO friends SELECT f.id, 100000 + (f.id + i) % 9900 + 1 FROM fillers AS f, n WHERE i <= 30
        ON CONFLICT DO NOTHING;
    INSERT INTO friend_requests SELECT f.id, 100000 + (f.id + 40 + i) % 9900 + 1, 0 FROM fillers AS f, n WHERE i <= 100
        ON CONFLICT DO NOTHING;
    INSERT INTO social_links SELECT 'service' || i, 'filler' || id, id FROM fillers, n WHERE i <= 4;
    INSERT INTO scores SELECT id, 'score_best', id % 977 FROM fillers;
    INSERT INTO scores SELECT id, 'score_week', id % 613 FROM fillers;
    INSERT INTO scores SELECT id, 'elo_point', 1200 + id % 300 FROM fillers;
    INSERT INTO inventory SELECT id, '10' || i, 1 FROM fillers, n WHERE i <= 6;
    INSERT INTO hearts SELECT id, 'heart', 1, 0 FROM fillers;
    INSERT INTO redeemed_coupons SELECT id, 'WELCOME', 'welcome' FROM fillers;
    INSERT INTO confirmation_keys (key, account, address, sent)
        SELECT 'key' || id || '-' || i, id, 'a@example.com', 0 FROM fillers, n WHERE i <= 3;
    INSERT INTO outgoing_mails SELECT 100000 + i, 0, 'a@example.com', 'a title', 'a letter' FROM n;
    INSERT INTO chat_reports SELECT id, 100000 + id % 9900 + 1, unixepoch('2027-01-04 11:00:00'), 'a report'
        FROM fillers;
    INSERT INTO counters SELECT 'filler' || i, 1, 1, 1 FROM n WHERE i <= 990;
    INSERT INTO farewells SELECT 0, 'a farewell' FROM n WHERE i <= 1000;
    UPDATE tallies SET count = (SELECT count(*) FROM accounts) WHERE name = 'accounts';
    UPDATE tallies SET count = (SELECT count(*) FROM counters) WHERE name = 'counters';
)";

/// The service in this process, and a session for each of the walk's connections, timing each request.
class Timed {
public:
    explicit Timed(const fs::path& database, std::string_view start = "2027-01-04T12:00:00Z")
        : m_start(DateTime::TryParse(start, DateTime::kIsoUtc).value()),
          m_service(server::Content::Load(ProgramFolder().parent_path() / "share/zanquorim/server"), database, m_start),
          m_keys(database),
          m_identities(m_keys) {}
    ~Timed() {
        for (auto& [connection, session] : m_sessions) m_service.Forget(session);
    }

    void Ask(int connection, std::string_view request) {
        if (request.empty()) {
            if (const auto found = m_sessions.find(connection); found != m_sessions.end()) {
                m_service.Forget(found->second);
                m_sessions.erase(found);
            }
            return;
        }
        auto [found, made] = m_sessions.try_emplace(connection);
        server::Session& session = found->second;
        WorkClock::duration stretched{};
        session.send = [](std::string_view) {};
        session.defer = [&stretched](Clock::time_point, const std::function<void()>& work,
                                     const std::function<void()>& then) {
            const auto start = WorkClock::now();
            work();
            stretched += WorkClock::now() - start;
            then();
        };
        if (made) m_service.Greet(session);
        const std::string sealed = session.checksum.Seal(request);
        const auto start = WorkClock::now();
        m_service.Answer(session, sealed);
        // Taken before the kind, whose words take long to find in a long frame.
        const double worked = Milliseconds(WorkClock::now() - start - stretched).count();
        m_times[KindOf(request)].push_back(worked);
    }

    /// What the web port would issue for the person's id in "google".
    std::string Token(std::string_view person) const {
        return m_identities.Issue(server::Identities::IdOf("google", person), m_start.UnixSeconds());
    }

    void Time(const std::string& kind, const std::function<void(server::Service&)>& work) {
        const auto start = WorkClock::now();
        work(m_service);
        m_times[kind].push_back(Milliseconds(WorkClock::now() - start).count());
    }

    /// Each kind's median and longest time, longest first.
    void Report(benchmark::State& state) {
        std::vector<std::tuple<double, double, std::string>> rows;
        for (auto& [kind, times] : m_times) {
            std::ranges::sort(times);
            rows.emplace_back(times.back(), times.at(times.size() / 2), kind);
        }
        std::ranges::sort(rows, std::greater<>());
        fmt::print("{:<18} {:>10} {:>10}\n", "request", "median ms", "longest ms");
        for (const auto& [longest, median, kind] : rows)
            fmt::print("{:<18} {:>10.3f} {:>10.3f}\n", kind, median, longest);
        state.counters["longest_median_ms"] = std::get<1>(*std::ranges::max_element(
            rows, [](const auto& one, const auto& other) { return std::get<1>(one) < std::get<1>(other); }));
        state.counters["longest_ms"] = std::get<0>(rows.front());
    }

private:
    /// The words under which the table lists the request.
    std::string KindOf(std::string_view request) const {
        const std::vector<std::string> words = Split(request, "|");
        if (m_service.Commands().contains(words.at(0)) || words.size() < 3) return words.at(0);
        return fmt::format("{}|{}", words.at(0), words.at(2));
    }

    DateTime m_start;
    server::Service m_service;
    server::Database m_keys;
    server::Identities m_identities;
    std::map<int, server::Session> m_sessions;
    std::map<std::string, std::vector<double>> m_times;
};

void EveryRequestWithTheTablesAtTheirBounds(benchmark::State& state) {
    state.SetLabel("target: under 5 ms under the lock for every request, each also at its largest frame");
    const test::TemporaryFolder folder;
    const fs::path database = folder / "server.db";
    { const server::Database made(database); }
    sqlite3* filler = nullptr;
    sqlite3_open(database.c_str(), &filler);
    const std::string fill = fmt::format("BEGIN; {} COMMIT;", kFillToTheBounds);
    if (sqlite3_exec(filler, fill.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(filler));
        sqlite3_close(filler);
        return;
    }
    sqlite3_close(filler);

    Timed timed(database);
    constexpr int kWalker = -1;
    constexpr int kPal = -2;
    const auto ask = [&timed](int connection, const test::Step& step) {
        const int session = step.who == test::Who::Walker ? kWalker : step.who == test::Who::Pal ? kPal : connection;
        timed.Ask(session, step.request);
    };
    for (const test::Step& step : test::WalkSetUp()) ask(0, step);
    const test::WalkTools tools{[&timed](std::string_view person) { return timed.Token(person); },
                                [](std::string_view person) { return server::Identities::IdOf("google", person); }};
    for ([[maybe_unused]] auto iteration : state) {
        test::Walk(10, tools, ask);
        test::WalkLargest(3, tools, ask);
        for (int tick = 0; tick < 10; ++tick) timed.Time("(tick)", [](server::Service& service) { service.Tick(); });
        for (int fetch = 0; fetch < 10; ++fetch) {
            timed.Time("(confirmation)", [fetch](server::Service& service) {
                service.ConfirmEmail("walker", fmt::format("key{}-1", 100001 + fetch));
            });
        }
    }
    {
        // A week later, the first request closes the weekly rankings, paying every player who earned a reward: the
        // one request whose work grows with the accounts, reported apart.
        Timed later(database, "2027-01-11T12:00:00Z");
        later.Ask(1, "ge_pu||ver_and");
        fmt::print("the first request of a new week:\n");
        later.Report(state);
    }
    timed.Report(state);
}
BENCHMARK(EveryRequestWithTheTablesAtTheirBounds)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zq
