#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace zq::test {

/// Waits until `holds`, for at most `limit`, and tells whether it came to hold.
bool Eventually(const std::function<bool()>& holds, std::chrono::seconds limit = std::chrono::seconds(20));

/// The `index`th loopback address after 127.0.0.1, spread across 127/8, never one that ends in 0 or 255.
std::string LoopbackAddress(std::size_t index);

/// A bare socket connected to `port` on loopback from `from`, with a minute's patience for each send and receive.
/// Throws `std::system_error` naming the call that failed when it cannot connect.
int ConnectFrom(int port, const std::string& from);

/// True once the peer has closed `socket`. Whatever it sent before is read and thrown away; it never waits.
bool HasEnded(int socket);

/// The bytes that the kernel holds for the sockets of 127.0.0.1 and `port`, which their program has not read yet.
std::size_t UnreadBytes(int port);

/// Asks a web port for `target` over a bare socket from `from`, and gives the whole answer; empty when it is closed
/// without one.
std::string Fetch(int port, const std::string& from, std::string_view target);

/// Raises the soft limit of open files to the hard one, for an attacker that needs many, and gives how many more this
/// process may open now.
std::size_t RaiseDescriptorLimit();

/// Descriptors for a test that opens many: `wanted`, or as many as the limit leaves when that is fewer, once the soft
/// limit has been raised to the hard one and `spare` have been kept for the rest of the test. Throws
/// `std::runtime_error` naming the limit when fewer than `fewest` are left, too few to show the case.
std::size_t TakeDescriptors(std::size_t wanted, std::size_t fewest, std::size_t spare = 64);

/// The resident memory of a process now, from the kernel's accounts.
double ResidentMebibytes(pid_t process);

/// How many files a process has open now; `getpid()` for this one.
std::size_t OpenDescriptors(pid_t process);

/// Bare sockets that each send the same bytes once, and nothing more. They close with this object.
class Stallers {
public:
    /// Connects `count` sockets to `port`, the `index`th from `from(index)`. Throws when the limit of open files leaves
    /// too few.
    Stallers(int port, std::size_t count, const std::function<std::string(std::size_t)>& from, std::string_view bytes);
    ~Stallers() { Close(); }
    Stallers(const Stallers&) = delete;
    Stallers& operator=(const Stallers&) = delete;

    /// How many the server has closed up to now.
    std::size_t Ended();
    bool HasEnded(std::size_t index);
    void Close();

private:
    std::vector<int> m_sockets;
    std::vector<bool> m_ended;
};

/// Bare sockets that send nothing, and that come back as soon as they are closed, each from its own address again,
/// until this object goes.
class ComingBack {
public:
    /// Throws when the limit of open files leaves too few.
    ComingBack(int port, std::size_t count, const std::function<std::string(std::size_t)>& from);
    ~ComingBack();
    ComingBack(const ComingBack&) = delete;
    ComingBack& operator=(const ComingBack&) = delete;

    /// How many times one came back.
    std::size_t Returns() const { return m_returns; }
    /// Of those that came back in the latest round in which any did, how often the one that had come back least had.
    std::size_t FewestReturnsOfTheLatest() const { return m_fewestReturnsOfTheLatest; }

private:
    std::vector<int> m_sockets;
    std::atomic<std::size_t> m_returns = 0;
    std::atomic<std::size_t> m_fewestReturnsOfTheLatest = 0;
    std::jthread m_thread;
};

}  // namespace zq::test
