/*
 * Plays the server's end of a loopback connection with plain sockets. The peer listens on a free
 * port and turns a waiting caller into a line, which sends raw bytes and cuts what it receives
 * into frames.
 */
#include "net/FakePeer.h"

#include <array>

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/Checked.h"

namespace zq::test {
namespace {

sockaddr_in Loopback(int port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

}  // namespace

Line::Line(int socket) : m_socket(socket) {
    const int on = 1;
    // Small frames leave at once instead of being held back to be joined with later ones.
    setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// The caller owns the returned socket until a Line takes it over.
int Line::Dial(int port) {
    const int caller = Checked(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), "socket");
    const sockaddr_in address = Loopback(port);
    Checked(connect(caller, reinterpret_cast<const sockaddr*>(&address), sizeof address), "connect");
    return caller;
}

Line::~Line() {
    close(m_socket);
}

void Line::SendBytes(std::string_view bytes) const {
    // Without the flag, writing to a closed connection would raise SIGPIPE and end the test
    // process.
    send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

std::size_t Line::Offer(std::string_view bytes) const {
    const ssize_t count = send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    // Zero stands for a full buffer and for a failed send alike.
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

std::optional<std::string> Line::Hear() {
    std::array<char, 4096> bytes{};
    ssize_t count = 0;
    // Takes in all that has arrived but returns one frame; further ones wait in the splitter for
    // the next calls.
    while ((count = recv(m_socket, bytes.data(), bytes.size(), MSG_DONTWAIT)) > 0) {
        m_splitter.Append({bytes.data(), static_cast<std::size_t>(count)});
    }
    return m_splitter.Next();
}

FakePeer::FakePeer() : m_listener(Checked(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0), "socket")) {
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    Checked(bind(m_listener, reinterpret_cast<sockaddr*>(&address), size), "bind");
    Checked(listen(m_listener, SOMAXCONN), "listen");
    // Port 0 let the system choose, so the real number is known only after the bind.
    Checked(getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size), "getsockname");
    m_address = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

FakePeer::~FakePeer() {
    close(m_listener);
}

bool FakePeer::Accept() {
    const int caller = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    // A new line replaces the old one, whose socket is closed thereby.
    if (caller >= 0) line.emplace(caller);
    return caller >= 0;
}

}  // namespace zq::test
