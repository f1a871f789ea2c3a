#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace zq {

/// The received frames, on their way from a socket's reading thread to the main thread.
class Inbox {
public:
    struct Frame {
        std::string text;
        /// The number of the connection that it came through.
        int connection = 0;
    };

    void Add(Frame frame);
    /// The oldest frame.
    std::optional<Frame> Take();
    bool IsEmpty() const;
    bool Holds(const std::function<bool(const Frame&)>& matches) const;

private:
    mutable std::mutex m_mutex;
    std::deque<Frame> m_frames;
};

}  // namespace zq
