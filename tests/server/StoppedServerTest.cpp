#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include <gmock/gmock.h>
#include <unistd.h>

#include "support/LocalServer.h"
#include "support/Process.h"
#include "support/RawClient.h"

namespace zq::test {
namespace {

/// Lets the hang-up reach this process without ending it. Unlike an ignored signal, a handler does not pass on to the
/// server that this process starts.
void Overhear(int /*signal*/) {}

/// Runs in a process group of its own, as a shell runs a job: it stops its server, and its group is hung up on and
/// woken, as the kernel does to a group that a shell's end leaves orphaned with a stopped member. True when the server
/// still answers.
bool ServesAfterItsGroupIsHungUpOn() {
    // Outside a group of its own, the hang-up would reach the tests that run beside it.
    if (setpgid(0, 0) != 0) return false;
    std::signal(SIGHUP, Overhear);
    try {
        LocalServer server;
        server.Start();
        kill(server.ProcessId(), SIGSTOP);
        kill(0, SIGHUP);
        kill(0, SIGCONT);
        kill(server.ProcessId(), SIGCONT);
        RawClient(server.Port()).Ask("ge_pu||");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

TEST(StoppedServer, OutlivesAHangUpOfTheGroupThatRunsTheTests) {
    const pid_t job = fork();
    ASSERT_GE(job, 0);
    if (job == 0) _exit(ServesAfterItsGroupIsHungUpOn() ? EXIT_SUCCESS : EXIT_FAILURE);
    EXPECT_EQ(AwaitChild(job, 60s, "the job"), 0) << "the stopped server died of its group's hang-up";
}

}  // namespace
}  // namespace zq::test
