#include "game/net/transport/ServerLink.h"

#include "base/Log.h"
#include "base/Text.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

constexpr double kConnectPatienceSeconds = 7;
/// Far beyond any reply. A peer that sends this much without ending a frame is not our server.
constexpr std::size_t kLongestFrame = 4 << 20;

}  // namespace

ServerLink::ServerLink(const device::Endpoint& server, int number, Inbox& inbox)
    : m_number(number),
      m_isLogged(Net_ST::VIEW()),
      m_inbox(inbox),
      m_socket(
          server, kConnectPatienceSeconds,
          {.onBytes = [this](std::string_view bytes) { return OnBytes(bytes); }, .onClosed = [this] { OnClosed(); }}) {}

bool ServerLink::OnBytes(std::string_view bytes) {
    m_MergeBuff.Append(bytes);
    while (m_isOpen) {
        const std::optional<std::string> frame = m_MergeBuff.Next();
        if (!frame) break;
        if (*frame == "!") continue;
        std::string text = IsValidUtf8(*frame) ? *frame : ToUtf8(ToUtf32(*frame));
        if (m_isLogged) Log::Info("서버:{}", text);
        if (text != "bye" && !m_inbox.Add({std::move(text), m_number})) m_isOpen = false;
    }
    if (m_MergeBuff.Waiting() > kLongestFrame) m_isOpen = false;
    return m_isOpen;
}

void ServerLink::OnClosed() {
    if (m_isLogged) Log::Info("Socket 종료 요청 수신");
    m_isOpen = false;
}

}  // namespace zq
