#include "game/net/transport/Inbox.h"

#include <algorithm>

namespace zq {

bool Inbox::Add(Frame frame) {
    const std::scoped_lock lock(m_mutex);
    if (m_frames.size() >= kMostFrames || frame.text.size() > kMostBytes - m_bytes) return false;
    m_bytes += frame.text.size();
    m_frames.push_back(std::move(frame));
    return true;
}

std::optional<Inbox::Frame> Inbox::Take() {
    const std::scoped_lock lock(m_mutex);
    if (m_frames.empty()) return std::nullopt;
    Frame oldest = std::move(m_frames.front());
    m_frames.pop_front();
    m_bytes -= oldest.text.size();
    return oldest;
}

bool Inbox::IsEmpty() const {
    const std::scoped_lock lock(m_mutex);
    return m_frames.empty();
}

bool Inbox::Holds(const std::function<bool(const Frame&)>& matches) const {
    const std::scoped_lock lock(m_mutex);
    return std::ranges::any_of(m_frames, matches);
}

}  // namespace zq
