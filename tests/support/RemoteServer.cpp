/*
 * Puts a relay process between callers and a server on loopback. The constructor binds two
 * neighbouring ports, listens on the lower one and forks; the child then stays in `Relay`,
 * accepting callers, dialling the real port for each and copying bytes both ways. Parent and child
 * share the listening sockets, so the parent's later `listen` in `OpenWebPort` takes effect in the
 * child without any message between them. The destructor kills and reaps the child before it
 * closes its own copies of the sockets.
 */
#include "support/RemoteServer.h"

#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/Checked.h"

namespace zq::test {
namespace {

constexpr int kAttempts = 20;
// The listeners are not among the polled sockets, so this also bounds how long an idle relay
// leaves a new caller waiting.
constexpr int kPollMilliseconds = 5;

sockaddr_in Loopback(int port) {
    return {.sin_family = AF_INET,
            .sin_port = htons(static_cast<std::uint16_t>(port)),
            .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

/// A non-blocking socket bound to that loopback port, or -1 with `errno` telling why.
int Bind(int port) {
    const int bound = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (bound < 0) return -1;
    const sockaddr_in address = Loopback(port);
    if (bind(bound, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return bound;
    // `close` may overwrite `errno`, which callers read to learn why the bind failed.
    const int why = errno;
    close(bound);
    errno = why;
    return -1;
}

int PortOf(int socket) {
    // After a bind to port 0, only the socket itself can tell which port the system chose.
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

/// A socket connected to that loopback port, or -1, with the call that failed on standard error.
int Dial(int port) {
    const int line = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(port);
    if (line >= 0 && connect(line, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return line;
    // Reported before `close`, which could change `errno`.
    std::fprintf(stderr, "relay: %s to port %d: %s\n", line < 0 ? "socket" : "connect", port, std::strerror(errno));
    if (line >= 0) close(line);
    return -1;
}

bool SendAll(int line, const char* bytes, ssize_t count) {
    while (count > 0) {
        // `send` may take only part of the bytes: of 65536 with 40000 taken, the next round offers
        // the remaining 25536. A peer that has gone gives an error here, not a SIGPIPE.
        const ssize_t sent = send(line, bytes, static_cast<std::size_t>(count), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes += sent;
        count -= sent;
    }
    return true;
}

/// Each caller gets a line of its own to the port behind, until either end closes.
[[noreturn]] void Relay(int gameListener, int webListener, int gamePort) {
    struct Pair {
        int caller;
        int callee;
    };
    std::vector<Pair> pairs;
    // One buffer serves all pairs, because a chunk is passed on in full before the next is read.
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        // A listener that does not listen yet refuses with EINVAL.
        for (const auto& [listener, port] : {std::pair{gameListener, gamePort}, {webListener, gamePort + 1}}) {
            // The listeners do not block, so this returns at once when nobody calls. On Linux the
            // accepted socket does not inherit that mode, so sends to it wait until there is room.
            const int caller = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (caller < 0) continue;
            const int callee = Dial(port);
            if (callee < 0) {
                // With nothing behind to talk to, the caller sees its connection close.
                close(caller);
            } else {
                pairs.push_back({caller, callee});
            }
        }
        // Rebuilt each round so that the pair at index i owns entries 2i and 2i + 1: pair 3 has
        // its caller at 6 and its callee at 7.
        std::vector<pollfd> ends;
        for (const Pair& pair : pairs) {
            ends.push_back({.fd = pair.caller, .events = POLLIN});
            ends.push_back({.fd = pair.callee, .events = POLLIN});
        }
        // Without pairs this is a plain 5 ms sleep, which keeps the loop from spinning.
        poll(ends.data(), ends.size(), kPollMilliseconds);
        // Going backwards, an erase only moves pairs already dealt with, so lower indexes still
        // match their entries in `ends`.
        for (std::size_t index = pairs.size(); index-- > 0;) {
            Pair& pair = pairs[index];
            bool isOpen = true;
            for (const auto& [from, to, end] :
                 {std::tuple{pair.caller, pair.callee, 2 * index}, {pair.callee, pair.caller, 2 * index + 1}}) {
                // Hang-ups and errors are read too: `recv` hands over any remaining bytes first
                // and then reports the end.
                if (!isOpen || (ends[end].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
                const ssize_t count = recv(from, buffer.data(), buffer.size(), 0);
                // An end of stream, a read error or a failed send in one direction closes both
                // sockets of the pair.
                isOpen = count > 0 && SendAll(to, buffer.data(), count);
            }
            if (isOpen) continue;
            close(pair.caller);
            close(pair.callee);
            pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
}

}  // namespace

RemoteServer::RemoteServer(int gamePort) : m_gameListener(-1), m_webListener(-1), m_port(0) {
    int why = 0;
    for (int attempt = 0; attempt < kAttempts && m_webListener < 0; ++attempt) {
        // The previous try found a free port whose neighbour was taken; it is released before the
        // next try.
        if (m_gameListener >= 0) close(m_gameListener);
        m_gameListener = Bind(0);
        if (m_gameListener < 0) throw std::system_error(errno, std::generic_category(), "bind a free port");
        m_port = PortOf(m_gameListener);
        // Port 65535 has no neighbour above it, so it is passed over and another is tried.
        if (m_port < UINT16_MAX) m_webListener = Bind(m_port + 1);
        why = errno;
    }
    if (m_webListener < 0) throw std::system_error(why, std::generic_category(), "bind two free ports in a row");
    // Only the game port listens now. The web port stays bound, and refuses callers until
    // `OpenWebPort`.
    Checked(listen(m_gameListener, SOMAXCONN), "listen");
    m_relay = fork();
    if (m_relay == 0) {
        // The relay loops forever, so it is tied to the thread that forked it and cannot outlive a
        // test that crashes.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        Relay(m_gameListener, m_webListener, gamePort);
    }
}

RemoteServer::~RemoteServer() {
    kill(m_relay, SIGKILL);
    // Once the relay is reaped its copies of the listeners are gone, so the two closes below
    // really give up the ports.
    waitpid(m_relay, nullptr, 0);
    close(m_gameListener);
    close(m_webListener);
}

std::string RemoteServer::Address() const {
    return "127.0.0.1:" + std::to_string(m_port);
}

void RemoteServer::OpenWebPort() const {
    // The relay shares the socket, and takes calls on it from now on.
    Checked(listen(m_webListener, SOMAXCONN), "listen on the web port");
}

}  // namespace zq::test
