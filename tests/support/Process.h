#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "support/TemporaryFolder.h"

namespace zq::test {

using namespace std::chrono_literals;

/// Waits for the end of the child `child` and gives its wait status. One that outlasts `limit` is killed, and the
/// wait throws, naming `what`.
int AwaitChild(pid_t child, std::chrono::milliseconds limit, std::string_view what);

/// A running program. It is killed with this object, or with the thread that started it. It leads a session of its own,
/// so that no signal to the process group that runs the tests reaches it.
class Process {
public:
    /// The program is looked up as a shell would.
    explicit Process(std::vector<std::string> command);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    void WriteLine(std::string_view line) const;
    /// Waits for the next line of its output; empty when there will be none. Throws when none comes in `limit`.
    std::string ReadLine(std::chrono::milliseconds limit = 60s) const;
    /// What it has written to standard error so far.
    std::string Errors() const;

    // Both wait for its end, and give its exit code, or -1 when a signal ended it. One that outlasts `limit` is killed,
    // and the wait throws.
    /// Closes its input.
    int Finish(std::chrono::milliseconds limit = 120s);
    int Stop(int signal);

    pid_t Id() const { return m_id; }

private:
    std::string m_name;
    TemporaryFolder m_folder;
    /// Both its input and its output.
    int m_channel = -1;
    pid_t m_id = 0;
    int m_exitCode = -1;
};

}  // namespace zq::test
