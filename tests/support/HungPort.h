#pragma once

#include <array>
#include <string>

namespace zq::test {

/// A loopback port that never takes a call. Its listener's queue is full and nobody accepts, so the kernel drops every
/// further attempt to connect, as a host that drops packets would: a connect to it hangs until the caller gives up.
/// (Calls are dropped for a full queue of made connections, whether or not syn cookies are on.)
class HungPort {
public:
    HungPort();
    ~HungPort();
    HungPort(const HungPort&) = delete;
    HungPort& operator=(const HungPort&) = delete;

    int Port() const { return m_port; }
    std::string Address() const { return "127.0.0.1:" + std::to_string(m_port); }

private:
    int m_listener;
    /// The calls that fill the queue.
    std::array<int, 2> m_fillers{};
    int m_port = 0;
};

}  // namespace zq::test
