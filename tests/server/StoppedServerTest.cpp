#include <array>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include <gmock/gmock.h>
#include <poll.h>
#include <unistd.h>

#include "support/LocalServer.h"
#include "support/Process.h"
#include "support/RawClient.h"

namespace zq::test {
namespace {

constexpr char kServed = 's';
constexpr char kGone = 'g';

/// One byte from `from` within a few seconds; nothing when none comes.
std::optional<char> ReadByte(int from) {
    pollfd waiting{.fd = from, .events = POLLIN};
    char byte = 0;
    if (poll(&waiting, 1, 30'000) != 1 || read(from, &byte, 1) != 1) return std::nullopt;
    return byte;
}

/// Lets the hang-up reach this process without ending it. Unlike an ignored signal, a handler does not pass on to the
/// server that this process starts.
void Overhear(int /*signal*/) {}

/// Runs in the last child: a server that this process stops, while the process that ties their group to the rest of
/// the session ends, as a shell ends that ran the suite in the background. Then the server is woken and asked.
[[noreturn]] void StopTheServerWhileTheGroupIsLeft(int report, pid_t tie) {
    std::signal(SIGHUP, Overhear);
    char answer = kGone;
    try {
        LocalServer server;
        server.Start();
        kill(server.ProcessId(), SIGSTOP);
        const char stopped = kServed;
        if (write(report, &stopped, 1) != 1) _exit(EXIT_FAILURE);
        // The group is left once this process belongs to another parent.
        for (int polls = 0; getppid() == tie && polls < 3000; ++polls) usleep(10'000);
        kill(server.ProcessId(), SIGCONT);
        RawClient(server.Port()).Ask("ge_pu||");
        answer = kServed;
    } catch (const std::exception&) {
        answer = kGone;
    }
    if (write(report, &answer, 1) != 1) _exit(EXIT_FAILURE);
    _exit(EXIT_SUCCESS);
}

TEST(StoppedServer, OutlivesTheEndOfTheShellThatStartedTheSuite) {
    std::array<int, 2> channel{};
    ASSERT_EQ(pipe(channel.data()), 0);
    const pid_t tie = fork();
    ASSERT_GE(tie, 0);
    if (tie == 0) {
        // A process group of its own, as a shell gives a job, whose only tie to the session is this process.
        setpgid(0, 0);
        const pid_t suite = fork();
        if (suite == 0) StopTheServerWhileTheGroupIsLeft(channel[1], getppid());
        // Leaves as soon as the server is stopped.
        _exit(suite > 0 && ReadByte(channel[0]) == kServed ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    close(channel[1]);
    EXPECT_EQ(AwaitChild(tie, 60s, "the job"), 0);
    EXPECT_EQ(ReadByte(channel[0]), kServed) << "the stopped server did not outlive its group's end";
    close(channel[0]);
}

}  // namespace
}  // namespace zq::test
