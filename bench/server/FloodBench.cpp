// Floods at full size, each beside an honest client that keeps asking. The targets:
// - 20,000 connections from addresses across 127/8, each sending 65,000 bytes of a frame that never ends: the server's
//   peak under 96 MiB, under 48 MiB once they have closed, and the honest client greeted and answered within 1 s.
// - 200, and 600, connections that pipeline 3,000 `ge` requests each for replies near 900 KiB, and never read: the peak
//   under 96 MiB, and honest replies within 1 s.
// - 600 connections to the web port from one address, or from 600, that stall and come back when closed: every
//   honest token fetch from another address answered, within 1 s.
//
//   build/bin/bench-server --benchmark_filter='Unfinished|Hoarders|WebStallers'
//
// One process may not have descriptors for 20,000 connections, so two child processes share them. Latencies are the
// honest client's, from before its connect to its answer; the machine may be busy with other work.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <deque>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/Floods.h"
#include "support/LocalServer.h"
#include "support/RawClient.h"

namespace zq {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPauseBetweenAsks = std::chrono::milliseconds(50);

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// Asks again and again on a thread of its own, `ask` telling whether the answer was right, and keeps how long each
/// took.
class Honest {
public:
    explicit Honest(std::function<bool()> ask)
        : m_thread([this, ask = std::move(ask)](const std::stop_token& stop) {
              while (!stop.stop_requested()) {
                  const auto start = Clock::now();
                  bool right = false;
                  try {
                      right = ask();
                  } catch (const std::runtime_error&) {
                      // A request refused or cut counts as answered wrongly.
                  }
                  {
                      const std::scoped_lock lock(m_mutex);
                      (right ? m_milliseconds : m_failures).push_back(MillisecondsSince(start));
                  }
                  std::this_thread::sleep_for(kPauseBetweenAsks);
              }
          }) {}

    /// Stops asking, and tells the figures.
    void Report(benchmark::State& state) {
        m_thread.request_stop();
        m_thread.join();
        std::ranges::sort(m_milliseconds);
        state.counters["honest_answered"] = static_cast<double>(m_milliseconds.size());
        state.counters["honest_failed"] = static_cast<double>(m_failures.size());
        if (m_milliseconds.empty()) return;
        state.counters["honest_p50_ms"] = m_milliseconds[m_milliseconds.size() / 2];
        state.counters["honest_max_ms"] = m_milliseconds.back();
    }

private:
    std::mutex m_mutex;
    std::vector<double> m_milliseconds;
    std::vector<double> m_failures;
    std::jthread m_thread;
};

std::size_t OpenDescriptors(pid_t process) {
    const auto entries = std::filesystem::directory_iterator(fmt::format("/proc/{}/fd", process));
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

/// A child process that connects `count` sockets from the addresses from `first` on, sends each `bytes`, says so,
/// and closes them all when told.
class Attacker {
public:
    Attacker(int port, std::size_t first, std::size_t count, const std::string& bytes) {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("no pipes");
        m_id = fork();
        if (m_id < 0) throw std::runtime_error("cannot fork");
        if (m_id == 0) {
            close(toChild[1]);
            close(fromChild[0]);
            test::RaiseDescriptorLimit();
            std::vector<int> sockets;
            int failed = 0;
            for (std::size_t index = first; index < first + count; ++index) {
                try {
                    sockets.push_back(test::ConnectFrom(port, test::LoopbackAddress(index)));
                    send(sockets.back(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
                } catch (const std::runtime_error&) {
                    ++failed;
                }
            }
            [[maybe_unused]] const auto told = write(fromChild[1], &failed, sizeof failed);
            char go = 0;
            [[maybe_unused]] const auto heard = read(toChild[0], &go, 1);
            for (const int socket : sockets) close(socket);
            _exit(0);
        }
        close(toChild[0]);
        close(fromChild[1]);
        m_toChild = toChild[1];
        m_fromChild = fromChild[0];
    }
    ~Attacker() {
        Close();
        close(m_fromChild);
    }
    Attacker(const Attacker&) = delete;
    Attacker& operator=(const Attacker&) = delete;

    /// Waits until every socket has been tried, and tells how many could not connect.
    int Connected() const {
        int failed = -1;
        if (read(m_fromChild, &failed, sizeof failed) != sizeof failed) throw std::runtime_error("the attacker died");
        return failed;
    }

    void Close() {
        if (m_toChild < 0) return;
        // Told with a byte, since a later child holds this end too.
        [[maybe_unused]] const auto told = write(m_toChild, "x", 1);
        close(m_toChild);
        m_toChild = -1;
        waitpid(m_id, nullptr, 0);
    }

private:
    pid_t m_id = 0;
    int m_toChild = -1;
    int m_fromChild = -1;
};

/// Each connection sends `state.range(0)` bytes of its frame: the longest, or so few that every one keeps its place
/// until the places run out.
void UnfinishedFramesFromTwentyThousand(benchmark::State& state) {
    state.SetLabel("target: peak 96 MiB, 48 MiB after, honest answers within 1 s");
    constexpr std::size_t kConnections = 20'000;
    for ([[maybe_unused]] auto iteration : state) {
        test::LocalServer server;
        server.Start();
        const std::string unfinished(static_cast<std::size_t>(state.range(0)), 'x');
        std::deque<Attacker> attackers;
        attackers.emplace_back(server.Port(), 0, kConnections / 2, unfinished);
        attackers.emplace_back(server.Port(), kConnections / 2, kConnections / 2, unfinished);
        // Forked first, so that no thread runs beside the forks.
        Honest honest([port = server.Port()] { return test::RawClient(port).Ask("ge_pu||ver_and") == "ver_and|1"; });
        int failed = 0;
        for (const Attacker& attacker : attackers) failed += attacker.Connected();
        test::Eventually([&server] { return test::UnreadBytes(server.Port()) == 0; }, std::chrono::seconds(60));
        state.counters["peak_MiB"] = server.PeakMebibytes();
        state.counters["connect_failures"] = failed;
        state.counters["server_descriptors"] = static_cast<double>(OpenDescriptors(server.ProcessId()));
        for (Attacker& attacker : attackers) attacker.Close();
        honest.Report(state);

        // Freed memory goes back within a few seconds.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        state.counters["after_MiB"] = server.ResidentMebibytes();
    }
}
BENCHMARK(UnfinishedFramesFromTwentyThousand)
    ->ArgName("bytes")
    ->Arg(65'000)
    ->Arg(100)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

/// Sends each client its own bytes as far as its socket takes them, for at most a minute, and tells how many went.
std::size_t SendAll(std::deque<test::RawClient>& clients, const std::vector<std::string>& bytes) {
    std::vector<std::size_t> sent(clients.size());
    std::size_t total = 0;
    const auto giveUp = Clock::now() + std::chrono::minutes(1);
    for (bool more = true; more && Clock::now() < giveUp;) {
        more = false;
        for (std::size_t index = 0; index < clients.size(); ++index) {
            const std::string& mine = bytes[index];
            if (sent[index] == mine.size()) continue;
            const ssize_t size = send(clients[index].Socket(), mine.data() + sent[index], mine.size() - sent[index],
                                      MSG_NOSIGNAL | MSG_DONTWAIT);
            if (size > 0) {
                sent[index] += static_cast<std::size_t>(size);
                total += static_cast<std::size_t>(size);
            } else if (size < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                sent[index] = mine.size();  // dropped
            }
            more = more || sent[index] < mine.size();
        }
        if (more) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return total;
}

void HoardersOfLongReplies(benchmark::State& state) {
    state.SetLabel("target: peak 96 MiB, honest answers within 1 s");
    const auto count = static_cast<std::size_t>(state.range(0));
    constexpr std::size_t kRequests = 3000;
    const std::string value(60'000, 'v');
    std::string request = "ge||long";
    for (int name = 1; name < 15; ++name) request += "|long";

    for ([[maybe_unused]] auto iteration : state) {
        test::LocalServer server;
        // The hoarders join from one address, as a crowd from as many would.
        server.Patch("rules.json", R"({"bounds": {"joins_per_address_per_day": 100000}})");
        server.Start();
        std::deque<test::RawClient> hoarders;
        // As many at once as one address may have stretched.
        constexpr std::size_t kAtOnce = 8;
        for (std::size_t first = 0; first < count; first += kAtOnce) {
            const std::size_t end = std::min(first + kAtOnce, count);
            for (std::size_t index = first; index < end; ++index) {
                test::RawClient& hoarder = hoarders.emplace_back(server.Port());
                const std::string name = fmt::format("hoarder{}", index);
                hoarder.SendBytes(
                    hoarder.Encode(fmt::format("jo||{}|{}|||||0|pc|", name, test::RawClient::kPassword)) +
                    hoarder.Encode(fmt::format("login||{}|{}|en|pc_web|q", name, test::RawClient::kPassword)) +
                    hoarder.Encode("se||long|" + value));
            }
            for (std::size_t index = first; index < end; ++index) {
                for (int reply = 0; reply < 3; ++reply) hoarders[index].Receive();
                constexpr int kLittle = 16 << 10;
                setsockopt(hoarders[index].Socket(), SOL_SOCKET, SO_RCVBUF, &kLittle, sizeof kLittle);
            }
        }
        test::RawClient reader(server.Port());
        reader.JoinAs("reader");
        Honest honest([&reader] { return reader.Ask("ge||nick") == "reader"; });

        std::vector<std::string> requests;
        for (test::RawClient& hoarder : hoarders) {
            std::string& mine = requests.emplace_back();
            for (std::size_t sent = 0; sent < kRequests; ++sent) mine += hoarder.Encode(request);
        }
        const std::size_t bytes = SendAll(hoarders, requests);
        std::this_thread::sleep_for(std::chrono::seconds(10));
        honest.Report(state);
        state.counters["peak_MiB"] = server.PeakMebibytes();
        state.counters["requests_sent_MiB"] = static_cast<double>(bytes) / (1 << 20);
    }
}
BENCHMARK(HoardersOfLongReplies)->Arg(200)->Arg(600)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

void WebStallers(benchmark::State& state) {
    state.SetLabel("target: every honest fetch answered within 1 s");
    const bool fromOneAddress = state.range(0) == 1;
    constexpr std::size_t kStallers = 600;
    for ([[maybe_unused]] auto iteration : state) {
        test::LocalServer server;
        server.Start();
        const int webPort = server.Port() + 1;
        const test::ComingBack stallers(webPort, kStallers, [fromOneAddress](std::size_t index) {
            return fromOneAddress ? std::string("127.0.0.1") : test::LoopbackAddress(index);
        });
        const std::string honestAddress = fromOneAddress ? "127.0.0.2" : test::LoopbackAddress(100'000);
        Honest honest([webPort, &honestAddress] {
            return test::Fetch(webPort, honestAddress, "/identity/token?service=google&person=ann")
                .starts_with("HTTP/1.1 200 OK");
        });
        std::this_thread::sleep_for(std::chrono::seconds(10));
        honest.Report(state);
        state.counters["staller_returns"] = static_cast<double>(stallers.Returns());
    }
}
BENCHMARK(WebStallers)
    ->ArgName("from_one_address")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zq
