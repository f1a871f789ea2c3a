#include "support/Process.h"

#include <csignal>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Files.h"

namespace zq::test {

Process::Process(std::vector<std::string> command) {
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (std::string& argument : command) arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    const std::string errorFile = m_folder / "errors";

    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        throw std::runtime_error("cannot start a process");
    }
    m_id = fork();
    if (m_id < 0) throw std::runtime_error("cannot start a process");
    if (m_id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(ends[1], STDIN_FILENO);
        dup2(ends[1], STDOUT_FILENO);
        dup2(open(errorFile.c_str(), O_WRONLY | O_CREAT, S_IRUSR | S_IWUSR), STDERR_FILENO);
        execvp(arguments.front(), arguments.data());
        _exit(127);
    }
    m_channel = ends[0];
    close(ends[1]);
}

Process::~Process() {
    Stop(SIGKILL);
    close(m_channel);
}

void Process::WriteLine(std::string_view line) const {
    const std::string bytes = std::string(line) + "\n";
    send(m_channel, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

std::string Process::ReadLine() const {
    std::string line;
    for (char letter = 0; read(m_channel, &letter, 1) == 1 && letter != '\n';) line += letter;
    return line;
}

std::string Process::Errors() const {
    return ReadFile(m_folder / "errors").value_or("");
}

int Process::Finish() {
    if (m_id == 0) return m_exitCode;
    shutdown(m_channel, SHUT_WR);
    int status = 0;
    waitpid(std::exchange(m_id, 0), &status, 0);
    return m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Process::Stop(int signal) {
    if (m_id != 0) kill(m_id, signal);
    return Finish();
}

}  // namespace zq::test
