#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <system_error>

#include "device/network/Network.h"

namespace zq::device {

/// One TCP connection. It is made, used and destroyed on the main thread, and connects and receives on a thread of its
/// own, so that no call of the main thread waits for the peer.
class Socket {
public:
    /// Both are called on the receiving thread, and never after the socket's destructor has returned.
    struct Receiver {
        /// False stops the reading for good: nothing more is received, and `onClosed` is not called.
        std::function<bool(std::string_view bytes)> onBytes;
        /// Once, when the stream of a made connection has ended, however it ended.
        std::function<void()> onClosed;
    };

    enum class Stage {
        Connecting,
        Connected,
        /// The host has an address, but nobody there took the call in time.
        NoAnswer,
        /// No network, no such host, or the attempt was severed.
        Failed,
    };

    /// How far the attempt has come.
    struct Dial {
        Stage stage = Stage::Connecting;
        /// Why it did not connect.
        std::error_code error;
    };

    /// Begins to connect, and returns at once. Resolving the name and connecting together take at most `limitSeconds`.
    /// Without a network the attempt has failed when this returns.
    Socket(const Endpoint& peer, double limitSeconds, Receiver receiver);
    /// Closes the connection and waits for its thread: do not hold a lock that the receiver takes.
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    Dial Progress() const;
    /// False unless connected, and when the connection is gone.
    bool Send(std::string_view bytes);
    /// Ends the attempt, or the stream in both directions. The receiver has heard of it when this returns.
    void Sever();

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

}  // namespace zq::device
