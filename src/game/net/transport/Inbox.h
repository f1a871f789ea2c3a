#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace zq {

/// The received frames, on their way from a socket's reading thread to the main thread. It holds a bounded amount, as
/// the main thread takes one frame a step however fast a peer sends.
class Inbox {
public:
    struct Frame {
        std::string text;
        /// The number of the connection that it came through.
        int connection = 0;
    };

    /// Room for the longest frame that a link accepts (4 MiB), behind as much again of others.
    static constexpr std::size_t kMostBytes = 8 << 20;
    /// Some seventeen seconds of steps. An honest server sends one reply for each request and a few pushes a second.
    static constexpr std::size_t kMostFrames = 1024;

    /// False, and nothing is added, when the frame would take the inbox past either bound.
    [[nodiscard]] bool Add(Frame frame);
    /// The oldest frame.
    std::optional<Frame> Take();
    bool IsEmpty() const;
    bool Holds(const std::function<bool(const Frame&)>& matches) const;

private:
    mutable std::mutex m_mutex;
    std::deque<Frame> m_frames;
    /// Of the texts in `m_frames`.
    std::size_t m_bytes = 0;
};

}  // namespace zq
