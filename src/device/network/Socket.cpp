#include "device/network/Socket.h"

#include <thread>

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include "base/Numbers.h"

namespace zq::device {

using asio::ip::tcp;

// After the connect, only blocking calls are made, which Asio allows from two threads at once.
struct Socket::Connection {
    void Connect(const Endpoint& peer, double limitSeconds) {
        std::error_code result = asio::error::timed_out;
        asio::async_connect(socket, tcp::resolver(context).resolve(peer.host, std::to_string(peer.port)),
                            [&result](std::error_code error, const tcp::endpoint&) { result = error; });
        context.run_for(std::chrono::milliseconds(CeilToInt(limitSeconds * 1000)));
        if (result) throw NoAnswer(result, "cannot connect to " + peer.host);
        socket.set_option(tcp::no_delay(true));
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

    asio::io_context context;
    tcp::socket socket{context};
    std::jthread thread;
};

Socket::Socket(const Endpoint& peer, double limitSeconds, Receiver receiver) {
    if (!Network::IsReachable()) throw std::system_error(std::make_error_code(std::errc::network_unreachable));
    m_connection = std::make_unique<Connection>();
    m_connection->Connect(peer, limitSeconds);
    m_connection->thread = std::jthread(&Connection::Receive, m_connection.get(), std::move(receiver),
                                        std::ref(Network::Current().m_arrivals));
    Network::Current().m_sockets.push_back(this);
}

Socket::~Socket() {
    if (Network::Exists()) std::erase(Network::Current().m_sockets, this);
    Sever();
}

bool Socket::Send(std::string_view bytes) {
    std::error_code error;
    asio::write(m_connection->socket, asio::buffer(bytes), error);
    return !error;
}

void Socket::Sever() {
    std::error_code alreadyClosed;
    m_connection->socket.shutdown(tcp::socket::shutdown_both, alreadyClosed);
    if (m_connection->thread.joinable()) m_connection->thread.join();
}

}  // namespace zq::device
