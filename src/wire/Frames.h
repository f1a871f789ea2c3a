#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A frame, in either direction, is UTF-8 text followed by one NUL byte.

namespace zq::wire {

inline constexpr int kDefaultPort = 47110;

/// The server's first frame; the connection's checksum key follows in decimal.
inline constexpr std::string_view kGreeting = "CHUNK|";

// What the server sends unasked begins with one of these.
inline constexpr std::string_view kAlertPush = "ALERT|";
inline constexpr std::string_view kChatPush = "CHAT|";
inline constexpr std::string_view kDuelPush = "PVP_M|";

inline bool IsPush(std::string_view text) {
    return text.starts_with(kAlertPush) || text.starts_with(kChatPush) || text.starts_with(kDuelPush);
}

// The client's two bare frames. Neither gets a reply.
inline constexpr std::string_view kHeartbeat = "me";
inline constexpr std::string_view kGoodbye = "exit";

/// The bytes that carry `text`. NUL bytes in it are left out, since they would end the frame early.
std::string Frame(std::string_view text);
/// Appends those bytes to `bytes`.
void AppendFrame(std::string& bytes, std::string_view text);

/// A request or an ordinary reply, as views of its text.
struct Message {
    std::string_view command;
    std::string_view checksum;
    std::string_view fields;
};

/// Nothing unless `text` has a command word and two separators.
std::optional<Message> SplitMessage(std::string_view text);

/// Cuts the byte stream of one connection into frames.
class FrameSplitter {
public:
    void Append(std::string_view bytes);

    /// The text of the oldest complete frame. Empty frames are skipped.
    std::optional<std::string> Next();
    /// Whether a frame is complete, though it may be empty.
    bool HasFrame();

    /// Bytes appended and not yet given out.
    std::size_t Waiting() const { return m_bytes.size() - m_start; }
    /// The memory that those bytes take. It is given back once every frame has been given out.
    std::size_t Held() const;

private:
    /// Gives back the memory of bytes that have all been given out.
    void Drain();

    std::string m_bytes;
    std::size_t m_start = 0;
    std::size_t m_searched = 0;  ///< No NUL lies between `m_start` and here.
};

}  // namespace zq::wire
