#include "device/network/Socket.h"

#include <mutex>
#include <thread>

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include "base/Numbers.h"

namespace zq::device {

using asio::ip::tcp;

// The thread makes the call on a context that only it runs, and then makes only blocking calls, which Asio allows from
// two threads at once. The stage, and whether the main thread has severed the socket, are kept under the lock, and so
// are the calls of each thread that must not meet a half-made connection.
struct Socket::Connection {
    void Run(const Endpoint& peer, double limitSeconds, const Receiver& receiver, std::atomic<unsigned>& arrivals) {
        Call(peer, limitSeconds);
        if (Settle()) Receive(receiver, arrivals);
    }

    /// Resolves and connects, until done, out of time or stopped. The result is kept in a member, as a call that is
    /// out of time leaves its completions behind in the context, never to run.
    void Call(const Endpoint& peer, double limitSeconds) {
        resolver.async_resolve(peer.host, std::to_string(peer.port),
                               [this](std::error_code error, const tcp::resolver::results_type& addresses) {
                                   if (error) {
                                       dialled.error = error;
                                       return;
                                   }
                                   dialled.stage = Stage::NoAnswer;
                                   asio::async_connect(
                                       socket, addresses, [this](std::error_code failure, const tcp::endpoint&) {
                                           dialled = {failure ? Stage::NoAnswer : Stage::Connected, failure};
                                       });
                               });
        context.run_for(std::chrono::milliseconds(CeilToInt(limitSeconds * 1000)));
    }

    /// Makes the result known; true when it connected and may go on to receive.
    bool Settle() {
        const std::scoped_lock lock(mutex);
        if (isSevered) dialled = {Stage::Failed, asio::error::operation_aborted};
        if (dialled.stage == Stage::Connected) {
            std::error_code optional;
            socket.set_option(tcp::no_delay(true), optional);
        }
        progress = dialled;
        return progress.stage == Stage::Connected;
    }

    void Receive(const Receiver& receiver, std::atomic<unsigned>& arrivals) {
        char chunk[1 << 14];
        for (bool isReading = true; isReading; ++arrivals) {
            std::error_code error;
            const std::size_t count = socket.read_some(asio::buffer(chunk), error);
            if (error) {
                receiver.onClosed();
                isReading = false;
            } else {
                isReading = receiver.onBytes({chunk, count});
            }
        }
    }

    void Sever() {
        const std::scoped_lock lock(mutex);
        isSevered = true;
        if (progress.stage == Stage::Connecting) context.stop();
        if (progress.stage != Stage::Connected) return;
        std::error_code alreadyClosed;
        socket.shutdown(tcp::socket::shutdown_both, alreadyClosed);
    }

    bool IsConnected() const {
        const std::scoped_lock lock(mutex);
        return progress.stage == Stage::Connected && !isSevered;
    }

    asio::io_context context;
    tcp::resolver resolver{context};
    tcp::socket socket{context};
    /// The thread's own.
    Dial dialled{Stage::Failed, asio::error::timed_out};
    mutable std::mutex mutex;
    Dial progress;
    bool isSevered = false;
    std::jthread thread;
};

Socket::Socket(const Endpoint& peer, double limitSeconds, Receiver receiver)
    : m_connection(std::make_unique<Connection>()) {
    Network::Current().m_sockets.push_back(this);
    if (!Network::IsReachable()) {
        m_connection->progress = {Stage::Failed, std::make_error_code(std::errc::network_unreachable)};
        return;
    }
    m_connection->thread = std::jthread(&Connection::Run, m_connection.get(), peer, limitSeconds, std::move(receiver),
                                        std::ref(Network::Current().m_arrivals));
}

Socket::~Socket() {
    if (Network::Exists()) std::erase(Network::Current().m_sockets, this);
    Sever();
}

Socket::Dial Socket::Progress() const {
    const std::scoped_lock lock(m_connection->mutex);
    return m_connection->progress;
}

bool Socket::Send(std::string_view bytes) {
    if (!m_connection->IsConnected()) return false;
    std::error_code error;
    asio::write(m_connection->socket, asio::buffer(bytes), error);
    return !error;
}

void Socket::Sever() {
    m_connection->Sever();
    if (m_connection->thread.joinable()) m_connection->thread.join();
}

}  // namespace zq::device
