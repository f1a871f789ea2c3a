#include "app/BundledServer.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>

#include <fcntl.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Files.h"
#include "wire/Frames.h"

namespace zq {
namespace {

using Clock = std::chrono::steady_clock;

/// A server on this machine answers a connect at once; one that takes longer is as good as none.
constexpr int kAnswerMilliseconds = 500;
/// It is ready in a few hundredths of a second; a slow disk may take much longer.
constexpr std::chrono::seconds kStartTime{10};

class Descriptor {
public:
    explicit Descriptor(int value = -1) : m_value(value) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_value; }
    void Close() {
        if (m_value >= 0) close(m_value);
        m_value = -1;
    }

private:
    int m_value;
};

bool OneAnswers() {
    const Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.Get() < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(wire::kDefaultPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket interface takes any address this way.
    if (connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
    if (errno != EINPROGRESS) return false;
    pollfd waiting{socket.Get(), POLLOUT, 0};
    if (poll(&waiting, 1, kAnswerMilliseconds) != 1) return false;
    int error = 0;
    socklen_t length = sizeof error;
    return getsockopt(socket.Get(), SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

/// Reads what the server says until it says that it listens, or until the time is up.
bool AwaitListening(int output) {
    const Clock::time_point deadline = Clock::now() + kStartTime;
    std::string said;
    while (said.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd waiting{output, POLLIN, 0};
        if (left <= 0 || poll(&waiting, 1, static_cast<int>(left)) != 1) return false;
        std::array<char, 256> bytes{};
        const ssize_t count = read(output, bytes.data(), bytes.size());
        if (count <= 0) return false;
        said.append(bytes.data(), static_cast<std::size_t>(count));
    }
    return said.starts_with("listening on ");
}

void End(pid_t id) {
    kill(id, SIGTERM);
    int status = 0;
    while (waitpid(id, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

std::unique_ptr<BundledServer> BundledServer::StartUnlessOneAnswers(const std::filesystem::path& database) {
    if (OneAnswers()) return nullptr;
    std::error_code ignored;
    std::filesystem::create_directories(database.parent_path(), ignored);

    std::array<int, 2> channel{};
    if (pipe2(channel.data(), O_CLOEXEC) != 0) return nullptr;
    Descriptor reading(channel[0]);
    Descriptor writing(channel[1]);
    std::string program = (ProgramFolder() / "zanquorim-server").string();
    std::string databaseOption = "--db";
    std::string databasePath = database.string();
    std::array<char*, 4> arguments{program.data(), databaseOption.data(), databasePath.data(), nullptr};
    const pid_t parent = getpid();

    const pid_t id = fork();
    if (id < 0) return nullptr;
    if (id == 0) {
        // Only calls that are safe between fork and exec. If the game is gone already, so is the reason to serve.
        if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(EXIT_FAILURE);
        if (dup2(writing.Get(), STDOUT_FILENO) < 0) _exit(EXIT_FAILURE);
        execv(arguments[0], arguments.data());
        _exit(EXIT_FAILURE);
    }
    writing.Close();
    if (!AwaitListening(reading.Get())) {
        End(id);
        fmt::print(stderr, "zanquorim: the local server did not start; playing offline\n");
        return nullptr;
    }
    // It says nothing more, and ignores a closed output if it ever does.
    return std::unique_ptr<BundledServer>(new BundledServer(id));
}

BundledServer::~BundledServer() {
    End(m_id);
}

}  // namespace zq
