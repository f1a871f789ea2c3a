/*
 * Builds frames and takes a byte stream apart again. The splitter appends to one buffer and moves
 * two offsets along it instead of erasing after each frame: `m_start` marks what has been given
 * out, and `m_searched`, never less than `m_start`, keeps a partial frame from being scanned
 * twice.
 */
#include "wire/Frames.h"

#include <algorithm>

namespace zq::wire {

std::string Frame(std::string_view text) {
    std::string bytes;
    AppendFrame(bytes, text);
    return bytes;
}

void AppendFrame(std::string& bytes, std::string_view text) {
    const std::size_t start = bytes.size();
    bytes.reserve(start + text.size() + 1);
    bytes.append(text);
    // Just the new part is cleaned; the NULs before it end earlier frames.
    bytes.erase(std::remove(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end(), '\0'), bytes.end());
    bytes.push_back('\0');
}

std::optional<Message> SplitMessage(std::string_view text) {
    const std::size_t first = text.find('|');
    if (first == 0 || first == std::string_view::npos) return std::nullopt;
    const std::size_t second = text.find('|', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    return Message{text.substr(0, first), text.substr(first + 1, second - first - 1), text.substr(second + 1)};
}

void FrameSplitter::Append(std::string_view bytes) {
    m_bytes.erase(0, m_start).append(bytes);
    // Erasing the bytes given out shifts the rest down, so the search offset moves by as much.
    m_searched -= m_start;
    m_start = 0;
}

std::optional<std::string> FrameSplitter::Next() {
    for (std::size_t end; (end = m_bytes.find('\0', m_searched)) != std::string::npos;) {
        const std::size_t start = m_start;
        m_start = m_searched = end + 1;
        if (end > start) {
            std::string frame = m_bytes.substr(start, end - start);
            if (m_start == m_bytes.size()) Drain();
            return frame;
        }
    }
    if (m_start == m_bytes.size()) {
        Drain();
    } else {
        m_searched = m_bytes.size();
    }
    return std::nullopt;
}

bool FrameSplitter::HasFrame() {
    if (m_bytes.find('\0', m_searched) != std::string::npos) return true;
    m_searched = m_bytes.size();
    return false;
}

std::size_t FrameSplitter::Held() const {
    // A short text lies inside the string object and takes no memory of its own.
    return m_bytes.capacity() > std::string().capacity() ? m_bytes.capacity() : 0;
}

void FrameSplitter::Drain() {
    // `clear` could keep the capacity; the swap frees it.
    std::string().swap(m_bytes);
    m_start = m_searched = 0;
}

}  // namespace zq::wire
