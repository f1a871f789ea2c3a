#include "support/Floods.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/Checked.h"

namespace zq::test {
namespace {

constexpr timeval kPatience{.tv_sec = 60};
/// Of the last byte of an address: 1 to 254.
constexpr std::size_t kHostsInARow = 254;
constexpr std::size_t kRows = 256;
/// 127.0.0.1 as the kernel's table of sockets writes it.
constexpr std::string_view kLoopbackInTheTable = "0100007F";

}  // namespace

bool Eventually(const std::function<bool()>& holds, std::chrono::seconds limit) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!holds()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string LoopbackAddress(std::size_t index) {
    // 127.0.0.1 is the honest clients' own.
    const std::size_t host = index + 1;
    const std::size_t last = host % kHostsInARow + 1;
    const std::size_t rows = host / kHostsInARow;
    return fmt::format("127.{}.{}.{}", rows / kRows % kRows, rows % kRows, last);
}

int ConnectFrom(int port, const std::string& from) {
    const int socket = Checked(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), "socket");
    try {
        sockaddr_in local{AF_INET, 0, {}};
        const sockaddr_in address{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
        Checked(setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &kPatience, sizeof kPatience), "setsockopt");
        Checked(setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &kPatience, sizeof kPatience), "setsockopt");
        if (inet_pton(AF_INET, from.c_str(), &local.sin_addr) != 1) {
            throw std::runtime_error(fmt::format("not an address: {}", from));
        }
        Checked(bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local), "bind " + from);
        Checked(connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address),
                fmt::format("connect from {} to port {}", from, port));
    } catch (...) {
        close(socket);
        throw;
    }
    return socket;
}

bool HasEnded(int socket) {
    std::array<char, 4096> bytes{};
    for (;;) {
        const ssize_t size = recv(socket, bytes.data(), bytes.size(), MSG_DONTWAIT);
        if (size == 0) return true;
        if (size < 0) return errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
    }
}

std::size_t UnreadBytes(int port) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);
    std::size_t unread = 0;
    while (std::getline(table, line)) {
        // "sl local_address rem_address st tx_queue:rx_queue ...", addresses and queues in hexadecimal.
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues;
        fields >> slot >> local >> remote >> state >> queues;
        const std::size_t colon = local.find(':');
        const std::size_t queuesColon = queues.find(':');
        if (colon == std::string::npos || queuesColon == std::string::npos) continue;
        // Another program's sockets may have the same port on another address.
        if (local.substr(0, colon) != kLoopbackInTheTable) continue;
        if (std::stoi(local.substr(colon + 1), nullptr, 16) != port) continue;
        unread += std::stoul(queues.substr(queuesColon + 1), nullptr, 16);
    }
    return unread;
}

std::string Fetch(int port, const std::string& from, std::string_view target) {
    const int socket = ConnectFrom(port, from);
    const std::string request = fmt::format("GET {} HTTP/1.1\r\nHost: localhost\r\n\r\n", target);
    send(socket, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    std::array<char, 4096> bytes{};
    for (ssize_t size = 0; (size = recv(socket, bytes.data(), bytes.size(), 0)) > 0;) answer.append(bytes.data(), size);
    close(socket);
    return answer;
}

std::size_t RaiseDescriptorLimit() {
    rlimit limit{};
    Checked(getrlimit(RLIMIT_NOFILE, &limit), "getrlimit");
    if (limit.rlim_cur != limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        Checked(setrlimit(RLIMIT_NOFILE, &limit), "setrlimit");
    }
    const std::size_t open = OpenDescriptors(getpid());
    const std::size_t soft = limit.rlim_cur == RLIM_INFINITY ? std::numeric_limits<std::size_t>::max() : limit.rlim_cur;
    return soft > open ? soft - open : 0;
}

std::size_t TakeDescriptors(std::size_t wanted, std::size_t fewest, std::size_t spare) {
    const std::size_t left = RaiseDescriptorLimit();
    const std::size_t taken = std::min(wanted, left > spare ? left - spare : 0);
    if (taken < fewest) {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        throw std::runtime_error(
            fmt::format("the limit of open files, {}, leaves room for {} of the {} descriptors "
                        "that the case needs at the least: raise the hard limit (ulimit -Hn)",
                        limit.rlim_max, taken, fewest));
    }
    return taken;
}

double ResidentMebibytes(pid_t process) {
    std::size_t pages = 0;
    std::size_t resident = 0;
    std::ifstream(fmt::format("/proc/{}/statm", process)) >> pages >> resident;
    if (resident == 0) throw std::runtime_error("the memory of the process cannot be read");
    return static_cast<double>(resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) / (1 << 20);
}

std::size_t OpenDescriptors(pid_t process) {
    std::size_t open = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(fmt::format("/proc/{}/fd", process))) {
        ++open;
    }
    return open;
}

Stallers::Stallers(int port, std::size_t count, const std::function<std::string(std::size_t)>& from,
                   std::string_view bytes) {
    TakeDescriptors(count, count);
    m_sockets.reserve(count);
    try {
        for (std::size_t index = 0; index < count; ++index) {
            m_sockets.push_back(ConnectFrom(port, from(index)));
            // One the server has dropped already shows in `Ended`.
            send(m_sockets.back(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        }
    } catch (...) {
        Close();
        throw;
    }
    m_ended.assign(m_sockets.size(), false);
}

std::size_t Stallers::Ended() {
    std::size_t ended = 0;
    for (std::size_t index = 0; index < m_sockets.size(); ++index) ended += HasEnded(index) ? 1 : 0;
    return ended;
}

bool Stallers::HasEnded(std::size_t index) {
    if (!m_ended.at(index)) m_ended[index] = test::HasEnded(m_sockets[index]);
    return m_ended[index];
}

void Stallers::Close() {
    for (const int socket : m_sockets) close(socket);
    m_sockets.clear();
    m_ended.clear();
}

ComingBack::ComingBack(int port, std::size_t count, const std::function<std::string(std::size_t)>& from) {
    TakeDescriptors(count, count);
    try {
        for (std::size_t index = 0; index < count; ++index) m_sockets.push_back(ConnectFrom(port, from(index)));
    } catch (...) {
        for (const int socket : m_sockets) close(socket);
        throw;
    }
    m_thread = std::jthread([this, port, from](const std::stop_token& stop) {
        std::vector<std::size_t> returns(m_sockets.size());
        while (!stop.stop_requested()) {
            std::optional<std::size_t> fewest;
            for (std::size_t index = 0; index < m_sockets.size(); ++index) {
                if (!HasEnded(m_sockets[index])) continue;
                close(m_sockets[index]);
                m_sockets[index] = -1;
                try {
                    m_sockets[index] = ConnectFrom(port, from(index));
                    ++m_returns;
                    ++returns[index];
                    fewest = std::min(fewest.value_or(returns[index]), returns[index]);
                } catch (const std::runtime_error&) {
                    // It tries again on the next round.
                }
            }
            if (fewest) m_fewestReturnsOfTheLatest = *fewest;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
}

ComingBack::~ComingBack() {
    m_thread.request_stop();
    m_thread.join();
    for (const int socket : m_sockets) {
        if (socket >= 0) close(socket);
    }
}

}  // namespace zq::test
