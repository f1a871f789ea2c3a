#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "game/net/MSG_TYPE.h"
#include "game/net/MSG_paser.h"
#include "game/net/transport/Inbox.h"
#include "wire/Checksum.h"

namespace zq {

class ServerLink;

/// The one connection to the game server, on the persistent object "Net Socket". Each frame it drives `Net_ST`: it
/// answers the end of an attempt to connect, reconnects, hands over at most one received frame, sends the next request
/// and reports its state. No call of it waits for the server.
class NetSocket final : public Behaviour {
public:
    /// Where the server has its pages: on the port above the game's.
    static std::string WebAddress();

    static constexpr float kMinutesOfflineAfterFailure = 1;

    static bool IsNetworkReachable();
    /// A greeting or a reply is on its way, so a virtual clock should slow to real time.
    static bool IsAwaitingPeer();
    /// Asking the client anything makes it, which an onlooker must not do.
    static bool IsMade() { return static_cast<bool>(s_current); }

    NetSocket();
    ~NetSocket() override;

    SOCKET_STATE STATE() const { return Is_Connect() ? m_state : SOCKET_STATE::DISCONNECT; }
    bool Is_Connect() const;
    /// The greeting of the present connection has come and waits for its turn.
    bool IsGreetingWaiting() const;

    /// Begins an attempt, which connects on a thread of the socket's and ends within seven seconds. Ignored unless the
    /// socket is down.
    void Connect();
    /// An attempt is under way, which the step that follows its end will answer.
    bool IsDialling() const;
    void CloseSocket();
    /// Sends nothing unless the connection is ready; while it is down, connects instead.
    void Send(std::string_view text);
    /// Reads the next field, and answers whether it is the checksum of the rest.
    bool IsTrueChunk(MSG_paser& reply) const;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnApplicationQuit() override { CloseSocket(); }

    void ReconnectWhenDue();
    /// Once an attempt has ended, does what its end calls for; true when it failed.
    bool FinishDial();
    void TellFailures();
    void ReportState();
    void KeepAlive();
    void Receive();
    void ReceiveGreeting(const Inbox::Frame& frame);
    bool AnswersRequest(std::string_view text) const;
    /// A frame of an earlier connection is still delivered, but says nothing about the present one.
    bool IsCurrent(const Inbox::Frame& frame) const;
    wire::Checksum Chunk8() const;

    static inline Ref<NetSocket> s_current;

    Inbox m_MSG;
    /// After the inbox, so that its thread ends first.
    std::unique_ptr<ServerLink> Sock;
    int m_connectionCount = 0;
    /// Counts only while the socket is open.
    SOCKET_STATE m_state = SOCKET_STATE::DISCONNECT;
    /// The state last reported.
    SOCKET_STATE m_backupSS = SOCKET_STATE::DISCONNECT;
    /// From the latest greeting; it outlasts the connection, as waiting replies were summed with it.
    std::uint16_t ChunkKey = 0;
    std::string m_commandInFlight;
    /// Failed attempts that the client has not been told about.
    int m_untoldFailures = 0;
    /// The latest attempt has not been answered.
    bool m_isDialling = false;
    /// The latest attempt was made by the per-frame step.
    bool m_isDialledByStep = false;
    /// The network was found unreachable, and has not been found back since.
    bool m_isNetworkAway = false;
    float m_dtStack_heart = 0;
    float m_dtStack_connect = 0;
};

}  // namespace zq
