/*
 * Runs the connection as a state machine that the per-frame step moves on: dial, greeting, then
 * one request and its reply at a time. The link puts received frames into the inbox, and the step
 * takes them out one by one and sorts them into greetings, pushes and replies for `Net_ST`. The
 * greeting brings the key that seals requests and checks replies, and makes the connection ready.
 * Frames can outlive the connection that brought them, so only a frame of the present link may
 * change the state.
 */
#include "game/net/NetSocket.h"

#include <algorithm>
#include <array>
#include <limits>

#include <fmt/core.h>

#include "base/Numbers.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "game/frame/ApplicationObject.h"
#include "game/frame/G.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/net/Net_ST.h"
#include "game/net/transport/Diagnostics.h"
#include "game/net/transport/ServerLink.h"

namespace zq {
namespace {

// Counted in unscaled time from the start of an attempt, and on through a connection, so one that
// drops after a longer life is dialled again at the next step.
constexpr float kReconnectSeconds = 5;
constexpr float kHeartbeatSeconds = 25;
/// The marker and a key of two digits.
constexpr std::size_t kShortestGreeting = 8;

// In the table below `text` is the marker; in an answer of `FindPush` it is what follows the
// marker, a view into the frame that must not outlive it.
struct Push {
    MSG_TYPE type;
    std::string_view text;
};

/// In the order of their precedence.
constexpr std::array kPushMarkers{Push{MSG_TYPE::SERVER_ALERT, wire::kAlertPush},
                                  Push{MSG_TYPE::CHAT_MSG, wire::kChatPush}, Push{MSG_TYPE::PVP_MSG, wire::kDuelPush}};

/// A marker at the beginning decides, because whatever follows may have been typed by a player.
std::optional<Push> FindPush(std::string_view frame) {
    for (const auto& [type, marker] : kPushMarkers) {
        if (frame.starts_with(marker)) return Push{type, frame.substr(marker.size())};
    }
    // Otherwise the marker may stand anywhere. The table's order still decides between kinds, so
    // an alert wins over a chat marker further on, and the last occurrence of the marker is where
    // its text begins.
    for (const auto& [type, marker] : kPushMarkers) {
        const std::size_t at = frame.rfind(marker);
        if (at != std::string_view::npos) return Push{type, frame.substr(at + marker.size())};
    }
    return std::nullopt;
}

bool IsGreeting(std::string_view frame) {
    return frame.size() >= kShortestGreeting && frame.starts_with(wire::kGreeting);
}

// Empty for a frame that is no greeting, and for a key that is no number or does not fit 16 bits:
// 65535 passes, 70000 does not.
std::optional<std::uint16_t> GreetingKey(std::string_view frame) {
    const int key = IsGreeting(frame) ? TryParseInt(frame.substr(wire::kGreeting.size())).value_or(-1) : -1;
    if (key < 0 || key > std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
    return static_cast<std::uint16_t>(key);
}

device::Endpoint ServerAddress() {
    if (const auto& chosen = device::Network::ServerOverride()) return *chosen;
    const BuildSettings& settings = G::BuildSettings();
    return {BuildSettings::IsTestBuild() ? settings.ServerUrl_TEST : settings.ServerUrl_LIVE, settings.ServerPort};
}

}  // namespace

ZQ_BEHAVIOUR(NetSocket);

std::string NetSocket::WebAddress() {
    const auto [host, port] = ServerAddress();
    return "http://" + host + ":" + std::to_string(port + 1);
}

NetSocket::NetSocket() = default;
NetSocket::~NetSocket() = default;

bool NetSocket::IsNetworkReachable() {
    return G::App().LastNetworkReachability() != device::Reachability::NotReachable;
}

bool NetSocket::IsAwaitingPeer() {
    // A frame that already lies in the inbox needs only the next step, not more real time.
    if (!s_current || !s_current->m_MSG.IsEmpty()) return false;
    return s_current->STATE() == SOCKET_STATE::CONNECTING || s_current->STATE() == SOCKET_STATE::MSGWAITING;
}

bool NetSocket::Is_Connect() const {
    return Sock && Sock->IsOpen();
}

bool NetSocket::IsGreetingWaiting() const {
    return m_MSG.Holds([this](const Inbox::Frame& frame) { return IsCurrent(frame) && GreetingKey(frame.text); });
}

void NetSocket::OnCreate() {
    Object().SurviveSceneLoads();
    s_current = this;
}

// The end of an attempt is answered before the offline checks, and its failure reported at once,
// because either check may end the step early.
void NetSocket::OnFrame() {
    Net_ST& client = Net_ST::I();
    if (FinishDial()) ReportState();
    if (client.IsInOfflineWindow()) return;
    if (!IsNetworkReachable()) {
        m_isNetworkAway = true;
        return;
    }
    // A retry that was put off while the network was away is not waited for once it is back.
    if (std::exchange(m_isNetworkAway, false)) m_dtStack_connect = -1;

    ReconnectWhenDue();
    TellFailures();
    KeepAlive();
    // Receiving comes before sending, so a reply that frees the connection lets the next request
    // out in the same frame. The state is reported last, so changes that cancel out within a step
    // go unheard.
    Receive();
    if (STATE() == SOCKET_STATE::MSGREADY) client.Get_Send_Msg();
    ReportState();
}

void NetSocket::ReconnectWhenDue() {
    if (STATE() == SOCKET_STATE::DISCONNECT && m_dtStack_connect < 0) {
        Connect();
        // Set after `Connect`, which clears the flag. An attempt that has already ended needs no
        // mark, since `TellFailures` comes next in the step.
        m_isDialledByStep = IsDialling();
        m_dtStack_connect = kReconnectSeconds;
    }
    m_dtStack_connect -= Time::UnscaledDelta();
}

void NetSocket::TellFailures() {
    // The count is zeroed before anybody is told, so a failure that arises while telling is kept
    // for the next time.
    for (int left = std::exchange(m_untoldFailures, 0); left > 0; --left) {
        Net_ST::I().SYSTEM_MESSAGE(MSG_TYPE::SERVER_NOTFOUND, {});
    }
}

void NetSocket::ReportState() {
    if (const SOCKET_STATE state = STATE(); state != std::exchange(m_backupSS, state)) {
        Net_ST::I().SOCKET_MESSAGE(state);
    }
}

bool NetSocket::IsDialling() const {
    return m_isDialling && Sock && Sock->Progress().stage == device::Socket::Stage::Connecting;
}

void NetSocket::Connect() {
    if (STATE() != SOCKET_STATE::DISCONNECT) {
        return DeveloperLog("Socket 이 이미 연결되었거나 연결되는 중입니다. 연결요청을 무시합니다.");
    }
    DeveloperLog("Socket 연결 시작");
    Start(Net_ST::I().ConnectTimeOut());
    Sock.reset();
    // Shows only once the link is open; from then on the connection counts as connecting until its
    // greeting is read.
    m_state = SOCKET_STATE::CONNECTING;

    const device::Endpoint server = ServerAddress();
    DeveloperToast(fmt::format("[NET] {}:{}", server.host, server.port));
    try {
        // Each attempt gets a new number, by which frames left over from an earlier link can be
        // told from its own.
        Sock = std::make_unique<ServerLink>(server, ++m_connectionCount, m_MSG);
    } catch (const std::system_error& failure) {
        // No thread could be started for it.
        return DeveloperLog(fmt::format("Socket 연결 실패 : {}", failure.what()));
    }
    m_isDialling = true;
    m_isDialledByStep = false;
    // An attempt that has ended already is answered here instead of a frame later.
    FinishDial();
}

bool NetSocket::FinishDial() {
    if (!m_isDialling || !Sock) return false;
    const device::Socket::Dial dial = Sock->Progress();
    if (dial.stage == device::Socket::Stage::Connecting) return false;
    m_isDialling = false;
    if (dial.stage == device::Socket::Stage::Connected) {
        DeveloperToast("[NET] Socket 연결 성공~!!");
        DeveloperLog("Socket 연결 성공~!!");
        return false;
    }
    if (dial.stage == device::Socket::Stage::NoAnswer) {
        // Only silence from the server opens the offline window and counts as a failure to tell;
        // other errors are logged and left to the reconnect timer. With the network itself gone no
        // window is opened, as it would delay the return.
        if (IsNetworkReachable()) Net_ST::I().SetDisConnect(kMinutesOfflineAfterFailure);
        DeveloperToast("[NET] Socket 타임아웃...");
        DeveloperLog("Socket 연결 실패");
        ++m_untoldFailures;
    } else {
        DeveloperLog(fmt::format("Socket 연결 실패 : {}", dial.error.message()));
    }
    Sock.reset();
    // An attempt of the per-frame step is answered within that step, as if it had taken no time.
    if (std::exchange(m_isDialledByStep, false)) TellFailures();
    return true;
}

void NetSocket::CloseSocket() {
    // Cleared first, so that an attempt broken off here is not answered later. Frames already in
    // the inbox stay there for delivery.
    m_isDialling = false;
    m_isDialledByStep = false;
    if (!Sock) return;
    Sock.reset();
    DeveloperLog("Socket 종료 완료");
}

void NetSocket::Send(std::string_view text) {
    // The text is not kept in this case, so the caller must send it again once the connection is
    // ready.
    if (STATE() != SOCKET_STATE::MSGREADY) return Connect();

    // The key is 0 until a greeting brings another, and with 0 the text goes out unsealed.
    const std::string sealed = ChunkKey == 0 ? std::string(text) : Chunk8().Seal(text);
    if (!Sock->Send(sealed)) {
        CloseSocket();
        return DeveloperLog("[소켓] SendMsg 에러:the connection is gone");
    }
    m_dtStack_heart = 0;
    // No reply is awaited for a heartbeat, so the connection stays ready for a request.
    if (text == wire::kHeartbeat) return;
    m_state = SOCKET_STATE::MSGWAITING;
    m_commandInFlight = CommandWord(text);
    DeveloperLog("클라:" + MaskCredentials(text));
}

void NetSocket::KeepAlive() {
    if (STATE() != SOCKET_STATE::MSGREADY) return;
    m_dtStack_heart += Time::Delta();
    if (m_dtStack_heart > kHeartbeatSeconds) Send(wire::kHeartbeat);
}

void NetSocket::Receive() {
    const std::optional<Inbox::Frame> frame = m_MSG.Take();
    if (!frame) return;
    if (IsGreeting(frame->text)) return ReceiveGreeting(*frame);

    const std::optional<Push> push = FindPush(frame->text);
    // A reply may quote a push marker in its fields. It still counts as the reply when its command
    // is the one in flight and its checksum fits; a true push leaves the state alone, as the
    // request is still waiting.
    if (push && !AnswersRequest(frame->text)) return Net_ST::I().SYSTEM_MESSAGE(push->type, push->text);

    if (IsCurrent(*frame)) m_state = SOCKET_STATE::MSGREADY;
    m_commandInFlight.clear();
    Net_ST::I().Receive_Parse(frame->text);
}

void NetSocket::ReceiveGreeting(const Inbox::Frame& frame) {
    DeveloperLog("청크:" + frame.text);
    const std::optional<std::uint16_t> key = GreetingKey(frame.text);
    if (!key) return;
    // Taken even from a greeting of an earlier connection, because the replies waiting behind it
    // were summed with that key.
    ChunkKey = *key;
    if (IsCurrent(frame)) m_state = SOCKET_STATE::MSGREADY;
    Net_ST::I().SYSTEM_MESSAGE(MSG_TYPE::SERVER_CONNECT, {});
}

bool NetSocket::IsCurrent(const Inbox::Frame& frame) const {
    return Sock && Sock->Brought(frame);
}

bool NetSocket::AnswersRequest(std::string_view text) const {
    const std::optional<wire::Message> message = wire::SplitMessage(text);
    return message && message->command == m_commandInFlight && Chunk8().Matches(message->checksum, message->fields);
}

bool NetSocket::IsTrueChunk(MSG_paser& reply) const {
    // The checksum must be read off first, since the sum covers only what is left after it. The
    // reply is left standing on the field behind it.
    const std::string claimed = reply.NextToken();
    if (Chunk8().Matches(claimed, reply.GetText())) return true;
    DeveloperLog("메세지 오류[청크]");
    return false;
}

// Made afresh for each use, as every greeting may change the key.
wire::Checksum NetSocket::Chunk8() const {
    return wire::Checksum(ChunkKey, G::BuildSettings().ServerChunk);
}

}  // namespace zq
