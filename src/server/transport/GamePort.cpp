#include "server/transport/GamePort.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <set>
#include <utility>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/signal_set.hpp>
#include <asio/steady_timer.hpp>
#include <asio/thread_pool.hpp>
#include <asio/write.hpp>
#include <fmt/core.h>

#include "server/Service.h"
#include "wire/Frames.h"

namespace zq::server {
namespace {

using asio::ip::tcp;

constexpr std::size_t kLongestFrame = 64 << 10;
/// A connection that has more than this waiting for its peer is dropped: the peer has fallen behind.
constexpr std::size_t kLongestQueue = 256 << 10;
/// While more than this waits, the connection's next request waits too.
constexpr std::size_t kQueueThatStopsRequests = 64 << 10;
/// What all connections may have waiting together. Past it, the longest queues are dropped first.
constexpr std::size_t kLongestQueuesInAll = 32 << 20;
constexpr std::size_t kReadSize = 4 << 10;
constexpr std::chrono::milliseconds kPauseAfterFailedAccept{100};
constexpr int kStretchers = 2;
constexpr std::chrono::seconds kTickPeriod{1};

class Connection;

std::size_t Held(const std::string& text) {
    return text.empty() ? 0 : text.capacity();
}

/// Gives the memory back, which assigning an empty text would keep.
void Release(std::string& text) {
    std::string().swap(text);
}

/// Every connection, and what they have waiting together.
struct Queues {
    /// Drops the connections with the longest queues until the rest fit in the budget.
    void Balance();

    std::set<Connection*> members;
    std::size_t total = 0;
};

/// One peer. Its pending operations keep it alive, so closing the socket ends it.
/// It takes the next request only while little is waiting for its peer: a peer that does not read stalls nobody but
/// itself, and one that falls too far behind is dropped.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(Service& service, tcp::socket socket, Queues& queues, asio::thread_pool& stretchers)
        : m_service(service),
          m_socket(std::move(socket)),
          m_idleTimer(m_socket.get_executor()),
          m_deferTimer(m_socket.get_executor()),
          m_queues(queues),
          m_stretchers(stretchers) {
        m_queues.members.insert(this);
    }
    ~Connection() {
        m_queues.total -= Queued();
        m_queues.members.erase(this);
        m_service.Forget(m_session);
    }

    void Start(int webPort) {
        asio::error_code failsAgainOnUse;
        m_socket.set_option(tcp::no_delay(true), failsAgainOnUse);
        const asio::ip::address host = m_socket.local_endpoint(failsAgainOnUse).address();
        m_session.webAddress = host.is_v6() ? fmt::format("[{}]:{}", host.to_string(), webPort)
                                            : fmt::format("{}:{}", host.to_string(), webPort);
        m_session.peerAddress = m_socket.remote_endpoint(failsAgainOnUse).address().to_string();
        m_session.send = [this](std::string_view text) { Send(text); };
        m_session.waiting = [this] { return Queued(); };
        m_session.defer = [this](Session::Clock::time_point notBefore, std::function<void()> work,
                                 std::function<void()> then) { Defer(notBefore, std::move(work), std::move(then)); };

        m_service.Greet(m_session);
        WatchForSilence();
        TakeTurn();
    }

    /// The memory that what waits for the peer takes, as far as it counts against the bounds.
    std::size_t Queued() const { return m_dropped ? 0 : Held(m_backlog) + Held(m_writing); }

    /// Ends the connection as a lost one ends, once the handler that runs now has finished.
    void Drop() {
        if (m_dropped) return;
        m_session.fellBehind = true;
        Counted([this] {
            m_dropped = true;
            Release(m_backlog);
        });
        asio::post(m_socket.get_executor(), [self = shared_from_this()] { self->Close(); });
    }

private:
    using Clock = std::chrono::steady_clock;

    void TakeTurn() {
        m_waitsForWrite = Queued() > kQueueThatStopsRequests;
        if (m_waitsForWrite || m_deferred || m_dropped || !m_socket.is_open()) return;

        const auto frame = m_splitter.Next();
        if (!frame) {
            if (m_splitter.Waiting() > kLongestFrame) {
                Close();
            } else {
                Read();
            }
            return;
        }
        if (frame->size() > kLongestFrame || *frame == wire::kGoodbye) {
            Close();
            return;
        }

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

    /// Runs `work` on a stretcher once `notBefore` has come, and `then` back here. Requests wait meanwhile.
    void Defer(Session::Clock::time_point notBefore, std::function<void()> work, std::function<void()> then) {
        m_deferred = true;
        m_deferTimer.expires_at(notBefore);
        m_deferTimer.async_wait([self = shared_from_this(), work = std::move(work),
                                 then = std::move(then)](asio::error_code error) mutable {
            if (error || !self->m_socket.is_open()) return;
            const auto executor = self->m_socket.get_executor();
            asio::post(self->m_stretchers,
                       [executor, self = std::move(self), work = std::move(work), then = std::move(then)]() mutable {
                           work();
                           // The last hold on the connection must not go on this thread.
                           asio::post(executor, [self = std::move(self), then = std::move(then)] {
                               self->m_deferred = false;
                               if (!self->m_socket.is_open() || self->m_dropped) return;
                               then();
                               self->TakeTurn();
                           });
                       });
        });
    }

    /// Pushes count as much as replies: a peer that cannot take them all is dropped, since a missed line or move
    /// would leave it out of step. A frame larger than the bound still goes out alone.
    void Send(std::string_view text) {
        if (m_dropped || !m_socket.is_open()) return;
        const bool wasEmpty = m_backlog.empty() && m_writing.empty();
        Counted([&] { m_backlog += wire::Frame(text); });
        if (!wasEmpty && Queued() > kLongestQueue) {
            Drop();
            return;
        }
        m_queues.Balance();
        if (!m_dropped && m_writing.empty()) Write();
    }

    void Write() {
        Counted([this] { m_writing.swap(m_backlog); });
        asio::async_write(m_socket, asio::buffer(m_writing),
                          [self = shared_from_this()](asio::error_code error, std::size_t) {
                              self->Counted([&self] { Release(self->m_writing); });
                              if (error) return self->Close();
                              self->Written();
                          });
    }

    void Written() {
        if (!m_backlog.empty()) return Write();
        if (m_waitsForWrite) TakeTurn();
    }

    /// Makes a change to what waits, and keeps the sum over all connections up to date.
    template <typename Change>
    void Counted(const Change& change) {
        const std::size_t before = Queued();
        change();
        m_queues.total = m_queues.total + Queued() - before;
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
        m_deferTimer.cancel();
    }

    Service& m_service;
    Session m_session;
    tcp::socket m_socket;
    asio::steady_timer m_idleTimer;
    asio::steady_timer m_deferTimer;
    Queues& m_queues;
    asio::thread_pool& m_stretchers;
    Clock::time_point m_lastFrame = Clock::now();

    std::array<char, kReadSize> m_received{};
    wire::FrameSplitter m_splitter;
    std::string m_writing;
    std::string m_backlog;
    bool m_waitsForWrite = false;
    bool m_deferred = false;
    bool m_dropped = false;
};

void Queues::Balance() {
    while (total > kLongestQueuesInAll) {
        const auto longest =
            std::ranges::max_element(members, {}, [](const Connection* member) { return member->Queued(); });
        if (longest == members.end() || (*longest)->Queued() == 0) return;
        (*longest)->Drop();
    }
}

}  // namespace

class GamePort::Listener {
public:
    Listener(Service& service, const tcp::endpoint& endpoint) : m_service(service), m_acceptor(m_io, endpoint) {}

    int Port() const { return m_acceptor.local_endpoint().port(); }

    void Run(int webPort) {
        m_signals.async_wait([this](asio::error_code, int) { m_io.stop(); });
        Accept(webPort);
        Tick();
        m_io.run();
    }

private:
    void Accept(int webPort) {
        m_acceptor.async_accept([this, webPort](asio::error_code error, tcp::socket socket) {
            if (error) return AcceptLater(webPort);
            std::make_shared<Connection>(m_service, std::move(socket), m_queues, m_stretchers)->Start(webPort);
            Accept(webPort);
        });
    }

    void Tick() {
        m_tick.expires_after(kTickPeriod);
        m_tick.async_wait([this](asio::error_code error) {
            if (error) return;
            m_service.Tick();
            Tick();
        });
    }

    /// When descriptors have run out, trying again at once would spin.
    void AcceptLater(int webPort) {
        m_pause.expires_after(kPauseAfterFailedAccept);
        m_pause.async_wait([this, webPort](asio::error_code) { Accept(webPort); });
    }

    Service& m_service;
    // Connections live as long as the handlers that the context holds, so what they use must be made before it.
    Queues m_queues;
    asio::io_context m_io{1};
    tcp::acceptor m_acceptor;
    asio::steady_timer m_pause{m_io};
    asio::steady_timer m_tick{m_io};
    asio::signal_set m_signals{m_io, SIGINT, SIGTERM};
    /// Passwords are stretched here, away from the thread that serves everyone.
    asio::thread_pool m_stretchers{kStretchers};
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
