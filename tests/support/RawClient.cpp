/*
 * Connects to a server on loopback, takes the checksum key from its greeting, and then trades
 * framed messages with it. `Ask` seals and sends a request, then reads frames until the reply
 * comes, setting pushes aside in `m_pushes` for `TakePushes`. `Receive` is the one place that
 * reads the socket, through a splitter that keeps partial and surplus frames between calls. The
 * greeting has to be read first, since sealing and checking depend on its key.
 */
#include "support/RawClient.h"

#include <array>
#include <cerrno>
#include <stdexcept>
#include <utility>

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <unistd.h>

#include "base/Numbers.h"
#include "support/Checked.h"
#include "wire/FieldReader.h"

namespace zq::test {
namespace {

// A single `recv` or `send` may block for 60 seconds; the limit starts afresh with each call.
constexpr timeval kPatience{.tv_sec = 60};

void Expect(bool holds, std::string_view complaint, std::string_view detail = {}) {
    if (!holds) throw std::runtime_error(fmt::format("{} {}", complaint, detail));
}

}  // namespace

RawClient::RawClient(int port, std::string_view from)
    : m_socket(Checked(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), "socket")) {
    // The destructor does not run for a constructor that throws.
    try {
        Open(port, from);
    } catch (...) {
        close(m_socket);
        throw;
    }
}

void RawClient::Open(int port, std::string_view from) {
    if (!from.empty()) {
        // Port 0 lets the system pick a free one, so only the address is fixed. This has to come
        // before `connect`, which would otherwise choose the address itself.
        sockaddr_in local{AF_INET, 0, {}};
        Expect(inet_pton(AF_INET, std::string(from).c_str(), &local.sin_addr) == 1, "not an address:", from);
        Checked(bind(m_socket, reinterpret_cast<const sockaddr*>(&local), sizeof local), fmt::format("bind {}", from));
    }
    const int yes = 1;
    // Small requests go out at once instead of being held back to be merged with later ones.
    Checked(setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes), "setsockopt");
    Checked(setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &kPatience, sizeof kPatience), "setsockopt");
    Checked(setsockopt(m_socket, SOL_SOCKET, SO_SNDTIMEO, &kPatience, sizeof kPatience), "setsockopt");
    const sockaddr_in address{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    Checked(connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address),
            fmt::format("connect to port {}", port));

    // The server speaks first. A connection closed before the greeting becomes an empty text,
    // which fails the next check.
    const std::string greeting = Receive().value_or("");
    Expect(greeting.starts_with(wire::kGreeting), "not a greeting:", greeting);
    // The digits after the greeting are the key: "4711" there makes `Checksum(4711)`.
    m_checksum = wire::Checksum(static_cast<std::uint16_t>(ParseInt(greeting.substr(wire::kGreeting.size()))));
}

RawClient::~RawClient() {
    close(m_socket);
}

std::string RawClient::Ask(std::string_view request) {
    SendBytes(Encode(request));
    std::optional<std::string> frame;
    while ((frame = Receive()) && wire::IsPush(*frame)) m_pushes.push_back(*frame);
    // `Receive` gives nothing once the connection is gone, so no reply can follow.
    Expect(frame.has_value(), "the server hung up on", request);
    // Refusals go back whole, before the checks below, which only fit a reply that repeats the
    // command.
    if (frame->starts_with("ERR|") || frame->starts_with("MSG|")) return *frame;

    const auto reply = wire::SplitMessage(*frame);
    // For "ge||gem|gold" the reply has to begin with "ge"; another word means that requests and
    // replies have fallen out of step.
    Expect(reply && reply->command == request.substr(0, request.find('|')), "not the reply that was due:", *frame);
    Expect(m_checksum.Matches(reply->checksum, reply->fields), "wrongly summed:", *frame);
    return std::string(reply->fields);
}

void RawClient::JoinAs(std::string_view name) {
    // The order counts: the account must exist before the login, and the nickname is set for the
    // account that is logged in.
    Expect(Ask(fmt::format("jo||{}|{}|||||0|pc|", name, kPassword)) == name, "cannot join as", name);
    LogInAs(name);
    Expect(Ask(fmt::format("se||nick|{}", name)) == "ok", "cannot take the nickname", name);
}

std::string RawClient::LogInAs(std::string_view name, bool automatic, std::string_view language) {
    return Ask(fmt::format("login||{}|{}|{}|pc_web|{}", name, kPassword, language, automatic ? "q" : "ver_and:1"));
}

std::vector<std::string> RawClient::TakePushes() {
    Ask("ge_pu||");  // Frames keep their order, so whatever was sent before this reply arrives before it.
    // The list is left empty, so a push is handed out once.
    return std::exchange(m_pushes, {});
}

void RawClient::SendBytes(std::string_view bytes) {
    // A peer that has hung up shows in the next `Receive`.
    send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

std::optional<std::string> RawClient::Receive() {
    for (std::array<char, 4096> bytes;;) {
        // One `recv` may bring several frames. Those already buffered go first, or the call could
        // block while a complete frame lies waiting.
        if (auto frame = m_splitter.Next()) return frame;
        const ssize_t size = recv(m_socket, bytes.data(), bytes.size(), 0);
        // A signal that interrupts the wait is no failure, so the call is repeated.
        if (size < 0 && errno == EINTR) continue;
        // `EAGAIN` on this blocking socket means that `kPatience` ran out. Other errors, such as a
        // reset, count as a closed connection below.
        Expect(size >= 0 || errno != EAGAIN, "the server stays silent");
        if (size <= 0) return std::nullopt;
        m_splitter.Append({bytes.data(), static_cast<std::size_t>(size)});
    }
}

std::vector<std::string> FieldsOf(std::string_view row) {
    std::vector<std::string> fields;
    // The end is tested before each token, and an empty row still yields one empty field: "" gives
    // {""} and "a|" gives {"a", ""}.
    for (wire::FieldReader reader(row); !reader.AtEnd();) fields.push_back(reader.NextToken());
    return fields;
}

}  // namespace zq::test
