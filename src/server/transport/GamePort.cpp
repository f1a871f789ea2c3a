#include "server/transport/GamePort.h"

#include <array>
#include <csignal>
#include <utility>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/signal_set.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <fmt/core.h>

#include "server/Service.h"
#include "wire/Frames.h"

namespace zq::server {
namespace {

using asio::ip::tcp;

constexpr std::size_t kLongestFrame = 64 << 10;
constexpr std::size_t kLongestBacklog = 2 << 20;
constexpr std::size_t kReadSize = 4 << 10;
constexpr std::chrono::milliseconds kPauseAfterFailedAccept{100};

/// One peer. Its pending operations keep it alive, so closing the socket ends it.
/// It takes the next request only once the last reply has left: a peer that does not read stalls nobody but itself.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(Service& service, tcp::socket socket)
        : m_service(service), m_socket(std::move(socket)), m_idleTimer(m_socket.get_executor()) {}
    ~Connection() { m_service.Forget(m_session); }

    void Start(int webPort) {
        asio::error_code failsAgainOnUse;
        m_socket.set_option(tcp::no_delay(true), failsAgainOnUse);
        const asio::ip::address host = m_socket.local_endpoint(failsAgainOnUse).address();
        m_session.webAddress = host.is_v6() ? fmt::format("[{}]:{}", host.to_string(), webPort)
                                            : fmt::format("{}:{}", host.to_string(), webPort);
        m_session.send = [this](std::string_view text) { Send(text); };

        m_service.Greet(m_session);
        WatchForSilence();
        TakeTurn();
    }

private:
    using Clock = std::chrono::steady_clock;

    void TakeTurn() {
        m_waitsForWrite = !m_writing.empty();
        if (m_waitsForWrite || !m_socket.is_open()) return;

        const auto frame = m_splitter.Next();
        if (!frame) return m_splitter.Waiting() > kLongestFrame ? Close() : Read();
        if (frame->size() > kLongestFrame || *frame == wire::kGoodbye) return Close();

        m_lastFrame = Clock::now();
        if (*frame != wire::kHeartbeat) m_service.Answer(m_session, *frame);
        asio::post(m_socket.get_executor(), [self = shared_from_this()] { self->TakeTurn(); });
    }

    void Read() {
        m_socket.async_read_some(asio::buffer(m_received),
                                 [self = shared_from_this()](asio::error_code error, std::size_t size) {
                                     if (error) return self->Close();
                                     self->m_splitter.Append({self->m_received.data(), size});
                                     self->TakeTurn();
                                 });
    }

    /// Only pushes can fill the backlog. They are dropped then, so that flooding a player cannot throw them out.
    void Send(std::string_view text) {
        if (m_backlog.size() > kLongestBacklog && wire::IsPush(text)) return;
        m_backlog += wire::Frame(text);
        if (m_writing.empty()) Write();
    }

    void Write() {
        m_writing = std::exchange(m_backlog, {});
        asio::async_write(m_socket, asio::buffer(m_writing),
                          [self = shared_from_this()](asio::error_code error, std::size_t) {
                              if (error) return self->Close();
                              self->Written();
                          });
    }

    void Written() {
        m_writing = {};
        if (!m_backlog.empty()) return Write();
        if (m_waitsForWrite) TakeTurn();
    }

    void WatchForSilence() {
        m_idleTimer.expires_at(m_lastFrame + m_service.IdleLimit());
        m_idleTimer.async_wait([self = shared_from_this(), watched = m_lastFrame](asio::error_code) {
            if (self->m_lastFrame == watched || !self->m_socket.is_open()) return self->Close();
            self->WatchForSilence();
        });
    }

    void Close() {
        m_service.Forget(m_session);
        asio::error_code ignored;
        m_socket.close(ignored);
        m_idleTimer.cancel();
    }

    Service& m_service;
    Session m_session;
    tcp::socket m_socket;
    asio::steady_timer m_idleTimer;
    Clock::time_point m_lastFrame = Clock::now();

    std::array<char, kReadSize> m_received{};
    wire::FrameSplitter m_splitter;
    std::string m_writing;
    std::string m_backlog;
    bool m_waitsForWrite = false;
};

}  // namespace

class GamePort::Listener {
public:
    Listener(Service& service, const tcp::endpoint& endpoint) : m_service(service), m_acceptor(m_io, endpoint) {}

    int Port() const { return m_acceptor.local_endpoint().port(); }

    void Run(int webPort) {
        m_signals.async_wait([this](asio::error_code, int) { m_io.stop(); });
        Accept(webPort);
        m_io.run();
    }

private:
    void Accept(int webPort) {
        m_acceptor.async_accept([this, webPort](asio::error_code error, tcp::socket socket) {
            if (error) return AcceptLater(webPort);
            std::make_shared<Connection>(m_service, std::move(socket))->Start(webPort);
            Accept(webPort);
        });
    }

    /// When descriptors have run out, trying again at once would spin.
    void AcceptLater(int webPort) {
        m_pause.expires_after(kPauseAfterFailedAccept);
        m_pause.async_wait([this, webPort](asio::error_code) { Accept(webPort); });
    }

    Service& m_service;
    asio::io_context m_io{1};
    tcp::acceptor m_acceptor;
    asio::steady_timer m_pause{m_io};
    asio::signal_set m_signals{m_io, SIGINT, SIGTERM};
};

GamePort::GamePort(Service& service, const std::string& address, int port) {
    try {
        const tcp::endpoint endpoint(asio::ip::make_address(address), static_cast<asio::ip::port_type>(port));
        m_listener = std::make_unique<Listener>(service, endpoint);
    } catch (const asio::system_error& error) {
        throw std::runtime_error(fmt::format("cannot listen on {}:{}: {}", address, port, error.code().message()));
    }
}

GamePort::~GamePort() = default;

int GamePort::Port() const {
    return m_listener->Port();
}

void GamePort::Run(int webPort) {
    m_listener->Run(webPort);
}

}  // namespace zq::server
