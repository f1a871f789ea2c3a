/*
 * Governs when the client is connected and who hears of it. Connect starts the transport, and
 * ConnectTimeOut closes a connection that is not greeted in time and opens an offline window.
 * SYSTEM_MESSAGE passes messages to the listener for their kind, or else to the last sender, and a
 * new connection first puts the saved login at the head of the queue.
 */
#include "device/Phone.h"
#include "engine/scene/Calendar.h"
#include "engine/scene/Time.h"
#include "game/net/NetSocket.h"
#include "game/net/Net_ST.h"
#include "game/net/transport/Diagnostics.h"
#include "wire/Frames.h"

namespace zq {
namespace {

constexpr std::string_view kAutomaticLoginMark = "|q";
constexpr double kGreetingPatienceSeconds = 7;
constexpr float kForEver = -1;

}  // namespace

bool Net_ST::VIEW() {
    return device::Phone::Current().isEditor;
}

// A connection that is still being made counts as connected.
bool Net_ST::IsConnect() const {
    return !IsInOfflineWindow() && Get_State() != SOCKET_STATE::DISCONNECT && NetSocket::IsNetworkReachable();
}

// The transport is destroyed when the application quits, perhaps before the last of those who use the client.

SOCKET_STATE Net_ST::Get_State() const {
    return m_netSocket ? m_netSocket->STATE() : SOCKET_STATE::DISCONNECT;
}

// An empty sender keeps the previous one as the listener for connection events.
void Net_ST::Connect(bool isReconnect, const NetSender& sender) {
    if (sender) m_last_sender = sender;
    if (m_netSocket && (isReconnect || Get_State() == SOCKET_STATE::DISCONNECT)) m_netSocket->Connect();
}

// The goodbye has to go out before the socket closes. Clearing the login text keeps a later
// connection from logging in by itself.
void Net_ST::Exit() {
    m_netSocket->Send(wire::kGoodbye);
    m_Q_LoginMsg.clear();
    m_netSocket->CloseSocket();
}

// Passing 0 ends the window at once, because the window is open only while the time is before its
// end.
void Net_ST::SetDisConnect(float minutes) {
    m_Must_DisConnect = minutes == kForEver ? DateTime(9999, 12, 31) : Calendar::UtcNow().AddMinutes(minutes);
}

bool Net_ST::IsInOfflineWindow() const {
    return Calendar::UtcNow() < m_Must_DisConnect;
}

// Takes back the login that ReadLogin saved, for QueueAutomaticLogin to use at the next
// connection.
void Net_ST::OFF_Set_Quick_Login() {
    m_Q_LoginMsg = LOADTEXT("Q_LOGIN_MSG");
}

Routine Net_ST::ConnectTimeOut() {
    // One watcher is enough: a second would time the same attempt.
    if (_isProcessingConnectTimeOut) co_return;
    _isProcessingConnectTimeOut = true;
    // The attempt has a limit of its own; the greeting is given its time once the call has been taken.
    co_await WaitUntil([this] { return !m_netSocket || !m_netSocket->IsDialling(); });
    co_await WaitForSeconds(kGreetingPatienceSeconds);
    // Inside an offline window nothing is read, so a healthy connection is still waiting to be greeted.
    if (Get_State() == SOCKET_STATE::CONNECTING && !m_netSocket->IsDialling() && !m_netSocket->IsGreetingWaiting()) {
        DeveloperToast("[Net_st] ConnectTimeOut");
        m_netSocket->CloseSocket();
        SetDisConnect(NetSocket::kMinutesOfflineAfterFailure);
    }
    _isProcessingConnectTimeOut = false;
}

void Net_ST::SYSTEM_MESSAGE(MSG_TYPE type, std::string_view payload) {
    if (type == MSG_TYPE::CHAT_MSG && (m_chat_receiver || m_chat_w_receiver)) {
        m_chat_receiver.Tell(type, payload);
        m_chat_w_receiver.Tell(type, payload);
    } else if (type == MSG_TYPE::PVP_MSG && m_pvp_receiver) {
        m_pvp_receiver.Tell(type, payload);
    } else if (type == MSG_TYPE::SERVER_ALERT && m_alert_receiver) {
        m_alert_receiver.Tell(type, payload);
    } else {
        // Queued before the sender is told, so the login is already in place when the sender
        // reacts.
        if (type == MSG_TYPE::SERVER_CONNECT) QueueAutomaticLogin();
        TellLastSender(type, payload);
    }
}

void Net_ST::TellLastSender(MSG_TYPE type, std::string_view payload) {
    try {
        m_last_sender.Tell(type, payload);
    } catch (const std::exception&) {
        // A sender that throws is dropped, so that later events do not reach it again.
        m_last_sender = nullptr;
    }
}

void Net_ST::SOCKET_MESSAGE(SOCKET_STATE state) {
    // Relies on both enumerations having the same order: a state of value 2 is told as
    // SOCKET_DISCONNECT + 2.
    m_last_sender.Tell(static_cast<MSG_TYPE>(static_cast<int>(MSG_TYPE::SOCKET_DISCONNECT) + static_cast<int>(state)));
}

bool Net_ST::IsLoginPaused() const {
    return m_loginPausedUntil && Time::Unscaled() < *m_loginPausedUntil;
}

void Net_ST::QueueAutomaticLogin() {
    if (m_Q_LoginMsg.empty()) return;
    if (IsLoginPaused()) {
        // Get_Send_Msg queues the owed login once the pause is over.
        m_isAutomaticLoginOwed = true;
        return;
    }
    const std::string text = m_Q_LoginMsg + std::string(kAutomaticLoginMark);
    // Repeated reconnects would otherwise pile up copies of the same login.
    std::erase_if(m_msgQueue, [&](const Record& record) { return record->m_msg_send == text; });
    m_msgQueue.push_front(std::make_shared<QueueObj>(QueueObj{.m_msg_send = text}));
}

bool Net_ST::IsAutomaticLogin(const QueueObj& record) {
    // The ending alone would not do, since a typed login could end that way too; that one carries
    // a login type.
    return record.m_netType == MSG_TYPE::NONE && record.m_msg_send.ends_with(kAutomaticLoginMark);
}

}  // namespace zq
