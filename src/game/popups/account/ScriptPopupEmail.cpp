/*
 * Registers an e-mail address through up to three server calls, each a coroutine that waits for
 * its reply. On start the popup looks up what the account already has. The OK button then stores
 * the typed address as pending, and the answer to the box that follows sends the verification
 * letter. The address travels through that box inside the answer key, since no field keeps it.
 * m_request holds the running call, and Click_Ok starts nothing while one is under way.
 */
#include "game/popups/account/ScriptPopupEmail.h"

#include "base/EmailAddress.h"
#include "base/Log.h"
#include "engine/scene/Schema.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/widgets/Label.h"
#include "game/frame/STM.h"
#include "game/frame/main/SceneMain.h"
#include "game/frame/popups/AnswerKey.h"
#include "game/frame/startup/ScriptPopupPolicy.h"
#include "game/net/Net_ST.h"
#include "game/popups/account/Letters.h"

namespace zq {
namespace {

constexpr const char* kClose = "ok_창닫기";
constexpr const char* kSendMail = "ok_이메일_발송_시작";

std::string Trans(std::string_view text) {
    return STM::I().Trans(text);
}

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupEmail);

void ScriptPopupEmail::Describe(Schema<ScriptPopupEmail>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_buttonOk));
    schema.Field(ZQ_MEMBER(m_toggle_apply));
    schema.Field(ZQ_MEMBER(m_rewardTextLabel));
    schema.Field(ZQ_MEMBER(m_emailInput));
    schema.Handler(ZQ_MEMBER(Click_Ok));
    schema.Handler(ZQ_MEMBER(CALL_PRIVACY));
    schema.Handler(ZQ_MEMBER(CallBack));
}

void ScriptPopupEmail::OnStart() {
    m_rewardTextLabel->SetText(Trans("이메일 등록 완료 보상"));
    m_emailInput->HintLabel()->SetText(Trans("이메일 입력"));
    m_request = Start(Call_Email());
}

void ScriptPopupEmail::OnFrame() {
    m_buttonOk->SetActive(m_toggle_apply->IsOn());
    Popup::OnFrame();
}

void ScriptPopupEmail::Click_Ok() {
    if (m_request.IsRunning()) return;
    // CPC runs before the check, so the text that is checked is the very text that is stored and
    // mailed to.
    const std::string address = Net_ST::CPC(m_emailInput->Text());
    if (IsEmailAddress(address)) {
        m_request = Start(Write_Email(address));
    } else {
        STM::I().PopupOk(this, Object(), Trans("이메일 등록 실패"), "존재하지않는 이메일 입니다.");
    }
}

void ScriptPopupEmail::CALL_PRIVACY() {
    ScriptPopupPolicy::OpenPrivacyPolicy();
}

void ScriptPopupEmail::CallBack(const std::string& type) {
    if (type.empty()) return;
    // An answer such as "ok_이메일_발송_시작|x" matches kSendMail and yields "x" as Piece(0), the address
    // that Write_Email appended.
    const AnswerKey key = AnswerKey::Receive(type);
    if (key == kClose) Close();
    if (key == kSendMail) m_request = Start(Call_MailAdmin(key.Piece(0)));
}

Routine ScriptPopupEmail::Call_Email() {
    Net_ST& net = Net_ST::I();
    if (!net.IsConnect()) co_return;
    ScriptNet sender;
    net.Call_PrivateValGet(sender, "e_mail|pre_e_mail");
    QueueObj reply = co_await net.Receive_Coroutine(sender);
    if (reply.Failed()) co_return ReportFailure(reply, "Call_Email");

    // The values arrive in the order in which the request named them, so the confirmed address has
    // to be read before the pending one.
    const std::string confirmed = reply.m_msg_receive.NextToken();
    const std::string pending = reply.m_msg_receive.NextToken();
    // A confirmed address wins when both are set. With neither, no box appears and the player can
    // type one.
    if (!confirmed.empty()) {
        STM::I().PopupOk(this, Object(), "알림", "이미 구독중인 이메일입니다.", "CallBack", kClose);
        net.SAVETEXT("mail_reg", "true");
        const Ref<SceneMain> scene = SceneObject::FindFirst<SceneMain>();
        scene ? scene->HideEmailButton() : Log::Info("이미 이메일 인증");
    } else if (!pending.empty()) {
        STM::I().PopupOk(this, Object(), "알림", "이메일 인증 대기중입니다.", "CallBack", kClose);
    }
}

// Takes the address by value, because the coroutine goes on after Click_Ok has returned and its
// local string is gone. What is stored as pre_e_mail here is what Call_Email later finds pending.
Routine ScriptPopupEmail::Write_Email(std::string address) {
    Net_ST& net = Net_ST::I();
    if (!net.IsConnect()) co_return;
    ScriptNet sender;
    net.Call_PrivateValSet(sender, "pre_e_mail", address);
    QueueObj reply = co_await net.Receive_Coroutine(sender);
    if (reply.Failed()) co_return ReportFailure(reply, "Write_Email");

    if (reply.m_msg_receive.NextToken() == "ok") {
        STM::I().PopupOk(this, Object(), "이메일 등록", "이메일 수신함을 확인해주세요.", "CallBack",
                         kSendMail + ("|" + address));
    } else {
        Log::Info("이메일 등록 실패 Call_Email: {}[{}]{}", static_cast<int>(reply.m_netType), reply.m_msg_send,
                  reply.m_msg_receive.Text());
    }
}

Routine ScriptPopupEmail::Call_MailAdmin(std::string address) {
    Net_ST& net = Net_ST::I();
    const Letter letter = VerificationLetter(address);
    ScriptNet sender;
    net.Call_MailAdmin(sender, letter.subject, letter.body, address);
    QueueObj reply = co_await net.Receive_Coroutine(sender);
    // The consent is logged only after a good reply, but the popup closes after either outcome.
    reply.Failed() ? ReportFailure(reply, "Write_Email") : net.Call_LogAdd(this, "이메일 수집 동의", 1);
    Close();
}

void ScriptPopupEmail::ReportFailure(QueueObj& reply, std::string_view step) {
    reply.LogFailure(step);
    ShowServerError(reply.m_netType, reply.m_msg_receive);
}

}  // namespace zq
