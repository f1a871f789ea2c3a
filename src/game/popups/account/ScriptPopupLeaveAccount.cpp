/*
 * Asks the server to delete the account, passing on the player's parting text, and finishes the
 * job on the device when "ok" comes back. Click_LeaveAccount sends the request and Event handles
 * the replies. CallBack restarts the game once the player has answered the final box.
 */
#include "game/popups/account/ScriptPopupLeaveAccount.h"

#include "engine/scene/Schema.h"
#include "engine/ui/controls/TextField.h"
#include "game/frame/STM.h"
#include "game/frame/popups/AnswerKey.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

constexpr const char* kRestart = "ok_프로그램리셋";

/// Reports and pushes that say nothing against the request under way.
bool IsIncidental(MSG_TYPE type) {
    using enum MSG_TYPE;
    return type == SOCKET_MSGREADY || type == SOCKET_MSGWAITING || type == CHAT_MSG || type == PVP_MSG;
}

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupLeaveAccount);

void ScriptPopupLeaveAccount::Describe(Schema<ScriptPopupLeaveAccount>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_textbox_testament));
    schema.Handler(ZQ_MEMBER(Click_LeaveAccount));
    schema.Handler(ZQ_MEMBER(CallBack));
}

void ScriptPopupLeaveAccount::Click_LeaveAccount() {
    if (!IsReady()) return;
    if (!Net_ST::I().IsConnect()) {
        STM::I().PopupOffline(this, Object());
        return;
    }
    // The state changes before the request goes out, so a second click fails IsReady while the
    // answer is awaited.
    SetState(UI_STATE::CALL_KILLME);
    Net_ST::I().KILL_ME(this, Net_ST::CPC(m_textbox_testament->Text()));
}

void ScriptPopupLeaveAccount::Event(MSG_TYPE type, MSG_paser& reply) {
    // After the deletion every later message is dropped, so none can put an error over the restart
    // box.
    if (m_isDeleted || IsIncidental(type)) return;
    // The token is read only for KILL_ME; other replies reach NetPopup::Event unread.
    if (type == MSG_TYPE::KILL_ME && reply.NextToken() == "ok") {
        m_isDeleted = true;
        Net_ST::I().ACCOUNT_Init();
        STM::I().PopupOk(this, Object(), "탈퇴 완료", "게임 초기화면으로 이동합니다.", "CallBack", kRestart);
        return;
    }
    // The request has dropped the login of an account that turns out to live on.
    if (type == MSG_TYPE::KILL_ME || type >= MSG_TYPE::SERVER_MSG_BAD_CHUNK) Net_ST::I().OFF_Set_Quick_Login();
    NetPopup::Event(type, reply);
}

void ScriptPopupLeaveAccount::CallBack(const std::string& type) {
    if (AnswerKey::Receive(type) != kRestart) return;
    STM::I().MoveCi();
    Close();
}

}  // namespace zq
