#pragma once

#include <memory>
#include <string>

namespace zq::server {

class Service;

/// The TCP port that games connect to. One thread serves every connection, a frame at a time and in turns; two more
/// stretch passwords. What waits for peers is bounded for each connection and for all together.
class GamePort {
public:
    /// Listens at once, on a free port when `port` is 0. Throws `std::runtime_error` when it cannot.
    /// `service` must outlive it.
    GamePort(Service& service, const std::string& address, int port);
    ~GamePort();

    int Port() const;

    /// Serves until the process is interrupted or told to terminate.
    void Run(int webPort);

private:
    class Listener;
    std::unique_ptr<Listener> m_listener;
};

}  // namespace zq::server
