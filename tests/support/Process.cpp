/*
 * Runs a program as a child whose standard input and output are one end of a socket pair, while
 * its standard error goes to a file in a temporary folder. `WriteLine` and `ReadLine` talk over
 * the other end. `Finish` and `Stop` go through `AwaitChild`, which polls so that a stuck child
 * turns into an exception. `m_id` is the state they share: zero means that the child has been
 * handed over for reaping and must not be signalled again.
 */
#include "support/Process.h"

#include <csignal>
#include <stdexcept>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <fmt/core.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Files.h"

namespace zq::test {

int AwaitChild(pid_t child, std::chrono::milliseconds limit, std::string_view what) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // `WNOHANG` gives 0 while the child still runs, so the loop looks again every 5 ms until the
    // deadline has passed.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(child, SIGKILL);
            // The killed child is still reaped, or it would stay behind as a zombie after the
            // throw.
            waitpid(child, &status, 0);
            throw std::runtime_error(fmt::format("{} did not end within {} ms", what, limit.count()));
        }
        std::this_thread::sleep_for(5ms);
    }
    return status;
}

Process::Process(std::vector<std::string> command) : m_name(command.empty() ? "" : command.front()) {
    // `execvp` takes pointers to mutable text with a null pointer at the end. They point into
    // `command`, which therefore has to stay alive and unchanged until the fork.
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (std::string& argument : command) arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    const std::string errorFile = m_folder / "errors";

    int ends[2];
    // Both ends close themselves on exec. The copies that `dup2` makes do not inherit that flag,
    // so the program keeps its standard streams alone.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        throw std::runtime_error("cannot start a process");
    }
    m_id = fork();
    if (m_id < 0) throw std::runtime_error("cannot start a process");
    if (m_id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Job control signals a whole group: a shell that leaves a group with a stopped member behind hangs up on all
        // of it, and a test stops a server on purpose. A session of its own keeps it out of the tests' group.
        setsid();
        dup2(ends[1], STDIN_FILENO);
        dup2(ends[1], STDOUT_FILENO);
        const int errors = open(errorFile.c_str(), O_WRONLY | O_CREAT, S_IRUSR | S_IWUSR);
        // `_exit` skips the exit handlers and stream buffers that the child copied from the tests.
        // 127 is what a shell reports for a command it cannot run.
        if (errors < 0) _exit(127);
        dup2(errors, STDERR_FILENO);
        execvp(arguments.front(), arguments.data());
        _exit(127);
    }
    m_channel = ends[0];
    // While the parent held this end too, `ReadLine` would never see the end of the output.
    close(ends[1]);
}

Process::~Process() {
    if (m_id != 0) {
        kill(m_id, SIGKILL);
        waitpid(m_id, nullptr, 0);  // Nothing outlasts that signal, so this wait needs no limit.
    }
    close(m_channel);
}

void Process::WriteLine(std::string_view line) const {
    // Text and newline leave in one `send`. `MSG_NOSIGNAL` turns a child that has gone into an
    // error instead of a SIGPIPE that would end the tests.
    const std::string bytes = std::string(line) + "\n";
    send(m_channel, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

std::string Process::ReadLine(std::chrono::milliseconds limit) const {
    // The limit covers the whole line, not each byte, so a slow trickle cannot stretch it.
    const auto end = std::chrono::steady_clock::now() + limit;
    std::string line;
    for (char letter = 0;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd channel{.fd = m_channel, .events = POLLIN};
        if (left.count() <= 0 || poll(&channel, 1, static_cast<int>(left.count())) == 0) {
            throw std::runtime_error(fmt::format("{} wrote no line within {} ms", m_name, limit.count()));
        }
        // Reading single bytes leaves whatever follows the newline in the socket for the next
        // call. When the output ends, the letters gathered so far are returned even without a
        // newline.
        if (read(m_channel, &letter, 1) != 1 || letter == '\n') return line;
        line += letter;
    }
}

std::string Process::Errors() const {
    return ReadFile(m_folder / "errors").value_or("");
}

int Process::Finish(std::chrono::milliseconds limit) {
    if (m_id == 0) return m_exitCode;
    // Only the sending half closes: the child reads the end of its input, and its last output can
    // still be read.
    shutdown(m_channel, SHUT_WR);
    // `m_id` is cleared before the wait, because `AwaitChild` has reaped the child even when it
    // throws, and the destructor must not signal an id that may since belong to another process.
    const int status = AwaitChild(std::exchange(m_id, 0), limit, m_name);
    return m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Process::Stop(int signal) {
    // The check matters: `kill` with id 0 would signal the whole process group of the tests.
    if (m_id != 0) kill(m_id, signal);
    return Finish();
}

}  // namespace zq::test
