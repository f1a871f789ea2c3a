#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <system_error>

#include "device/network/Network.h"

namespace zq::device {

/// One TCP connection. It is made, used and destroyed on the main thread, and receives on a thread of its own.
class Socket {
public:
    /// Both are called on the receiving thread, and never after the socket's destructor has returned.
    struct Receiver {
        /// False stops the reading for good: nothing more is received, and `onClosed` is not called.
        std::function<bool(std::string_view bytes)> onBytes;
        /// Once, when the stream has ended, however it ended.
        std::function<void()> onClosed;
    };

    /// The host has an address, but nobody there took the call in time.
    struct NoAnswer : std::system_error {
        using std::system_error::system_error;
    };

    /// Blocks until it is connected. Throws `NoAnswer`, or a plain `std::system_error` without a network or a host.
    Socket(const Endpoint& peer, double limitSeconds, Receiver receiver);
    /// Closes the connection and waits for the receiving thread: do not hold a lock that the receiver takes.
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    /// False when the connection is gone.
    bool Send(std::string_view bytes);
    /// Ends the stream in both directions. The receiver has heard of it when this returns.
    void Sever();

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

}  // namespace zq::device
