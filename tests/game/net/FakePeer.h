#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "wire/Frames.h"

namespace zq::test {

/// One end of a loopback connection that speaks frames and never blocks.
class Line {
public:
    /// Takes over a connected socket.
    explicit Line(int socket);
    static int Dial(int port);
    ~Line();
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    void SendBytes(std::string_view bytes) const;
    /// As many of the bytes as the line takes without waiting: their count.
    std::size_t Offer(std::string_view bytes) const;
    void Say(std::string_view text) const { SendBytes(wire::Frame(text)); }
    /// The next frame, if it has come.
    std::optional<std::string> Hear();

private:
    int m_socket;
    wire::FrameSplitter m_splitter;
};

/// A loopback port behind which the test itself plays the server. Callers are connected at once and wait to be
/// accepted.
class FakePeer {
public:
    FakePeer();
    ~FakePeer();
    FakePeer(const FakePeer&) = delete;
    FakePeer& operator=(const FakePeer&) = delete;

    const std::string& Address() const { return m_address; }
    /// Makes a waiting caller the new `line`; false when there is none.
    bool Accept();

    std::optional<Line> line;

private:
    int m_listener;
    std::string m_address;
};

}  // namespace zq::test
