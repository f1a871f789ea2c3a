// The target: with 200 clients at once and a tenth of their requests writing, at least 5,000 requests a second, the
// 99th percentile under 20 ms, and a server of at most 64 MiB; also while four peers make the server stretch passwords.
// A guesser gets a handful of verdicts a minute.

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <thread>

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <poll.h>

#include "support/LocalServer.h"
#include "support/RawClient.h"

namespace zq {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kClients = 200;
constexpr std::size_t kRequestsPerRound = 20'000;

constexpr std::array kReads{"ge||nick|gem|gold|get_ball|stage_state|best_score|flag|item_1|item_2",
                            "inven||money",
                            "ge_pu||corvex_json",
                            "inven||now",
                            "m_l||0|20",
                            "ge||no_ads",
                            "rank_my||score_week|0|10",
                            "pvp||msg|text|C",
                            "ge_pu||banner_time"};

/// Clients that each send their next request the moment that the last one is answered.
class Crowd {
public:
    explicit Crowd(int port) {
        for (std::size_t index = 0; index < kClients; ++index) {
            test::RawClient& client = m_clients.emplace_back(port);
            client.JoinAs(fmt::format("player{}", index));
            m_sockets.push_back({.fd = client.Socket(), .events = POLLIN});
        }
    }

    void PlayRound() {
        const std::size_t goal = m_sent + kRequestsPerRound;
        for (std::size_t index = 0; index < kClients; ++index) Send(index);
        while (m_milliseconds.size() < goal) {
            poll(m_sockets.data(), m_sockets.size(), -1);
            for (std::size_t index = 0; index < kClients; ++index) {
                if (m_sockets[index].revents == 0) continue;
                Receive(index);
                if (m_sent < goal) Send(index);
            }
        }
    }

    double Percentile(std::size_t percent) {
        std::ranges::sort(m_milliseconds);
        return m_milliseconds.at(m_milliseconds.size() * percent / 100);
    }

private:
    void Send(std::size_t index) {
        const std::size_t turn = ++m_sent % (kReads.size() + 1);
        const std::string request =
            turn < kReads.size() ? kReads[turn] : fmt::format("se||gem|{0}|score_week|{0}", m_sent);
        m_sentAt[index] = Clock::now();
        m_clients[index].SendBytes(m_clients[index].Encode(request));
    }

    void Receive(std::size_t index) {
        const std::string reply = m_clients[index].Receive().value();
        if (!wire::SplitMessage(reply)) throw std::runtime_error("refused with " + reply);
        m_milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - m_sentAt[index]).count());
    }

    std::deque<test::RawClient> m_clients;
    std::vector<pollfd> m_sockets;
    std::array<Clock::time_point, kClients> m_sentAt;
    std::vector<double> m_milliseconds;
    std::size_t m_sent = 0;
};

/// Peers that each join with a fresh name as fast as they are answered, from addresses of their own: every join
/// stretches a password, and joins are not slowed as failed logins are.
class Stretchers {
public:
    Stretchers(int port, int count) {
        for (int index = 0; index < count; ++index) {
            m_threads.emplace_back([this, port, index] {
                test::RawClient client(port, fmt::format("127.0.0.{}", index + 2));
                for (int name = 0; !m_done; ++name)
                    client.Ask(fmt::format("jo||stretcher{}_{}|1234|||||0|pc|", index, name));
            });
        }
    }
    ~Stretchers() { m_done = true; }

private:
    std::atomic<bool> m_done = false;
    std::vector<std::jthread> m_threads;
};

void Crowded(benchmark::State& state, int stretchers) {
    state.SetLabel("target: 5,000 requests a second, p99 20 ms, 64 MiB");
    test::LocalServer server;
    // The stretchers stand for the passwords that logins may still have stretched, so the bounds of joins are lifted.
    server.Patch("rules.json", R"({"bounds": {"accounts": 100000000, "joins_per_day": 100000000,
                                              "joins_per_address_per_day": 100000000}})");
    server.Start();
    Crowd crowd(server.Port());
    const Stretchers beside(server.Port(), stretchers);
    for ([[maybe_unused]] auto iteration : state) crowd.PlayRound();

    state.SetItemsProcessed(state.iterations() * kRequestsPerRound);
    state.counters["p50_ms"] = crowd.Percentile(50);
    state.counters["p99_ms"] = crowd.Percentile(99);
    state.counters["server_MiB"] = server.PeakMebibytes();
}

void TwoHundredClients(benchmark::State& state) {
    Crowded(state, 0);
}
BENCHMARK(TwoHundredClients)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

void TwoHundredClientsBesideFourStretchers(benchmark::State& state) {
    Crowded(state, 4);
}
BENCHMARK(TwoHundredClientsBesideFourStretchers)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

/// One connection that guesses a password for a minute, with nothing else going on. A guess that the throttle
/// refuses unjudged is no verdict.
void OneGuesserForAMinute(benchmark::State& state) {
    state.SetLabel("target: a handful of verdicts a minute");
    test::LocalServer server;
    server.Start();
    test::RawClient owner(server.Port());
    owner.JoinAs("owner");
    test::RawClient guesser(server.Port());
    int verdicts = 0;
    for ([[maybe_unused]] auto iteration : state) {
        const auto end = Clock::now() + std::chrono::minutes(1);
        for (int guess = 0; Clock::now() < end; ++guess) {
            const std::string answer = guesser.Ask(fmt::format("login||owner|{}|en|pc_web|ver_and:1", guess));
            if (answer == "MSG|18") {
                ++verdicts;
            } else if (answer != "MSG|3") {
                throw std::runtime_error("a guess was neither judged wrong nor refused");
            }
        }
    }
    state.counters["verdicts_a_minute"] = verdicts / static_cast<double>(state.iterations());
}
BENCHMARK(OneGuesserForAMinute)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zq
