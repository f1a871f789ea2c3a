#pragma once

#include <string>

#include <sys/types.h>

namespace zq::test {

/// A server as a player far from it may meet it: its game port reached through a relay on another loopback port, and
/// the port above that one, where the game looks for the web port, shut until `OpenWebPort`. The relay runs in a
/// process of its own, forked when this is made, so make it before any thread is started.
class RemoteServer {
public:
    /// Relays to the game port and the web port of a server on loopback.
    explicit RemoteServer(int gamePort);
    ~RemoteServer();
    RemoteServer(const RemoteServer&) = delete;
    RemoteServer& operator=(const RemoteServer&) = delete;

    /// "127.0.0.1:port".
    std::string Address() const;
    /// From now on the web port is relayed too.
    void OpenWebPort() const;

private:
    int m_gameListener;
    /// Bound all along, so that no one else takes it, and refusing calls until it listens.
    int m_webListener;
    int m_port;
    pid_t m_relay = 0;
};

}  // namespace zq::test
