#pragma once

#include <atomic>

#include "device/network/Socket.h"
#include "game/net/transport/Inbox.h"
#include "wire/Frames.h"

namespace zq {

/// One connection to the game server. Its thread connects, then cuts the stream into frames and adds them to the inbox,
/// and touches nothing else outside this object. So neither a cut-off frame nor a late close can reach the next
/// connection.
class ServerLink {
public:
    /// Begins to connect, and returns at once. The inbox must outlive it.
    ServerLink(const device::Endpoint& server, int number, Inbox& inbox);

    /// Whether it is still connecting, has connected, or why it did not.
    device::Socket::Dial Progress() const { return m_socket.Progress(); }
    /// Once this is false, all that the server sent is in the inbox, or as much of it as the inbox would hold: a peer
    /// that sends more than that, or endless bytes without a frame's end, is not read any further.
    bool IsOpen() const { return m_isOpen; }
    /// Whether the frame came through this connection.
    bool Brought(const Inbox::Frame& frame) const { return frame.connection == m_number; }

    /// False when the connection is gone, or not yet made.
    bool Send(std::string_view text) { return m_socket.Send(wire::Frame(text)); }

private:
    /// False when it gives up on the peer.
    bool OnBytes(std::string_view bytes);
    void OnClosed();

    const int m_number;
    const bool m_isLogged;
    Inbox& m_inbox;
    wire::FrameSplitter m_MergeBuff;
    std::atomic<bool> m_isOpen = true;
    /// Last, so that its thread starts after the other members and ends before them.
    device::Socket m_socket;
};

}  // namespace zq
