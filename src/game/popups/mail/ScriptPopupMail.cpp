/*
 * Shows the mailbox and keeps it in step with the server. LoadMailList asks for the mails, Event
 * hands the reply to ReadList, and each row goes to one of three row lists by its mail's type,
 * while m_listed ties row and mail together. Requests that must remember their mails go out
 * through an Errand, whose reply comes back to OnErrandReply. Adding or removing rows sets
 * m_tableRepaint, and the next OnFrame refreshes the view and the count of new mails.
 */
#include "game/popups/mail/ScriptPopupMail.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Text.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/frame/popups/AnswerKey.h"
#include "game/net/Net_ST.h"
#include "game/popups/ReplyRows.h"
#include "game/popups/mail/ScriptPopupMailDetail.h"
#include "wire/MailTitles.h"

namespace zq {
namespace {

constexpr int kMailsListed = 20;
constexpr float kReadAlpha = 0.5F;
constexpr const char* kDeleteRead = "ok_읽은메일지운다";

// Braces evaluate their entries from left to right, so the fields have to stay in the order of the
// reply's tokens. The caller has already taken the id, and `text` stays empty because a listing
// carries none.
Mail ReadListed(std::string id, MSG_paser& reply) {
    return {.mail_id = std::move(id),
            .date = Mail::ReadDate(reply),
            .is_new = ParseBool(reply.NextToken()),
            .sender_id = reply.NextToken(),
            .sender_nick = reply.NextToken(),
            .titleField = reply.NextToken(),
            .attach = std::string(Trim(reply.NextToken()))};
}

void ShowAsNew(Ref<SceneObject> row, bool isNew) {
    PartOf(row, "Sprite_새메일")->SetActive(isNew);
    PartOf<Widget>(row, "Button_확인")->SetAlpha(isNew ? 1 : kReadAlpha);
}

}  // namespace

// ReadReceipt learns from here, not from the reply, which mails were claimed. The errand refers
// back to the popup by plain reference, and the popup owns it through m_errands.
class ScriptPopupMail::Errand final : public NetEventReceiver {
public:
    Errand(ScriptPopupMail& owner, std::vector<std::string> mailIds) : m_owner(owner), m_mailIds(std::move(mailIds)) {}
    void Event(MSG_TYPE type, MSG_paser& reply) override { m_owner.OnErrandReply(m_mailIds, type, reply); }

private:
    ScriptPopupMail& m_owner;
    std::vector<std::string> m_mailIds;
};

ZQ_BEHAVIOUR(ScriptPopupMail);

void ScriptPopupMail::Describe(Schema<ScriptPopupMail>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_MailDetail));
    schema.Field(ZQ_MEMBER(m_row_item));
    schema.Field(ZQ_MEMBER(m_row_msg));
    schema.Field(ZQ_MEMBER(m_row_visit));
    schema.Field(ZQ_MEMBER(m_empty));
    schema.Field(ZQ_MEMBER(m_loading));
    schema.Handler(ZQ_MEMBER(Click_ViewDetail));
    schema.Handler(ZQ_MEMBER(Click_Mail_ReceiveAll));
    schema.Handler(ZQ_MEMBER(Click_ReadMail_Remove));
    schema.Handler(ZQ_MEMBER(CallBack));
}

void ScriptPopupMail::OnStart() {
    LoadMailList(0, kMailsListed);
}

void ScriptPopupMail::OnFrame() {
    // Reads and clears the flag in one step, so several changes before a frame cost one refresh.
    if (std::exchange(m_tableRepaint, false)) {
        m_row_item.Rewind();
        m_loading->SetActive(false);
        m_empty->SetActive(m_listed.empty());
        CountNewMails();
    }
    // A frame that finds the popup opened and its state still CREATED asks for the list, besides
    // the request made in OnStart.
    if (State() == UI_STATE::CREATED && HasOpened()) LoadMailList(0, kMailsListed);
    Popup::OnFrame();
}

void ScriptPopupMail::OnClosing() {
    Log::Info("메일 닫기 요청");
}

void ScriptPopupMail::LoadMailList(int start, int length) {
    // ReadList caps the reply's count with this length, so it is set before the request goes out.
    m_mail_length = length;
    Net_ST::I().Call_MailList(this, start, length);
}

void ScriptPopupMail::Event(MSG_TYPE type, MSG_paser& reply) {
    if (type == MSG_TYPE::MAIL_LIST) {
        ReadList(reply);
        BecomeReady();
    } else if (type == MSG_TYPE::MAIL_DEL) {
        Tell("메일 삭제", "메일이 삭제 되었습니다.", "ok_삭제");
        m_tableRepaint = true;
    } else {
        NetPopup::Event(type, reply);
    }
}

void ScriptPopupMail::ReadList(MSG_paser& reply) {
    m_listed.clear();
    for (auto* rows : {&m_row_item, &m_row_msg, &m_row_visit}) rows->Clear();
    m_tableRepaint = true;

    // A reply that announces 50 mails to a request for 20 is read up to the 20th. An empty id ends
    // the list sooner.
    const int count = std::min(ParseInt(reply.NextToken()), m_mail_length);
    for (int index = 0; index < count; ++index) {
        std::string id = reply.NextToken();
        if (id.empty()) break;
        ReadRow(index, [&] { AddRow(ReadListed(std::move(id), reply)); });
    }
}

RowList<std::string>& ScriptPopupMail::RowsOf(const Mail& mail) {
    const Mail::ROW_TYPE type = mail.Type();
    return type == Mail::ROW_TYPE::VISIT ? m_row_visit : type == Mail::ROW_TYPE::MSG ? m_row_msg : m_row_item;
}

void ScriptPopupMail::AddRow(Mail mail) {
    const Mail::ROW_TYPE type = mail.Type();
    // A title field without a known kind letter counts as ITEM, so such a mail still gets its row
    // and the log tells of the missing mark.
    if (type == Mail::ROW_TYPE::ITEM && !mail.titleField.starts_with("i:")) {
        Log::Warning("경고: [{}] 메일의 타이틀이 타입구분 지정자가 빠져있음", mail.Title());
    }

    const Ref<SceneObject> row = RowsOf(mail).Add(std::to_string(m_listed.size()), mail.mail_id);
    PartOf<Label>(row, "Label_수신일자")->SetText(mail.date.Format("yyyy/MM/dd"));
    // The three kinds of row differ in their labels: a VISIT row gets no title, an ITEM row no
    // sender, and a MSG row both.
    if (type != Mail::ROW_TYPE::VISIT) PartOf<Label>(row, "Label_타이틀")->SetText(WithoutDisguising(mail.Title()));
    if (type != Mail::ROW_TYPE::ITEM) PartOf<Label>(row, "Label_발송자")->SetText(WithoutDisguising(mail.sender_nick));
    ShowAsNew(row, mail.is_new);
    // This comes last because the move empties `mail`, which the labels and RowsOf still needed
    // above.
    m_listed.push_back({row, std::move(mail)});
}

void ScriptPopupMail::Click_ViewDetail(Ref<SceneObject> row) {
    const auto listed = std::ranges::find_if(m_listed, [&](const Listed& each) { return row->IsInside(*each.row); });
    if (!IsReady() || listed == m_listed.end()) return;
    Net_ST::I().Call_MailGet(NewErrand({listed->mail.mail_id}), listed->mail.mail_id);
}

void ScriptPopupMail::Click_Mail_ReceiveAll() {
    if (!IsReady()) return;
    std::vector<std::string> ids;
    ids.reserve(m_listed.size());
    for (const Listed& listed : m_listed) ids.push_back(listed.mail.mail_id);
    // `ids` is copied into the errand, not moved: both arguments use it, and the order in which
    // they are evaluated is unspecified.
    Net_ST::I().Call_MailRead(NewErrand(ids), Join(ids, "|"));
}

NetSender ScriptPopupMail::NewErrand(std::vector<std::string> mailIds) {
    return *m_errands.emplace_back(std::make_shared<Errand>(*this, std::move(mailIds)));
}

void ScriptPopupMail::OnErrandReply(const std::vector<std::string>& mailIds, MSG_TYPE type, MSG_paser& reply) {
    if (type == MSG_TYPE::MAIL_READ) return ReadReceipt(mailIds, reply);
    if (type != MSG_TYPE::MAIL_GET) return NetPopup::Event(type, reply);
    // A MAIL_GET errand comes from Click_ViewDetail, which names exactly one mail, so the first id
    // is the one opened.
    OpenSubPopup(m_MailDetail)->Get<ScriptPopupMailDetail>()->MailDetail_Init(this, mailIds.at(0), reply);
}

void ScriptPopupMail::ReadReceipt(const std::vector<std::string>& mailIds, MSG_paser& reply) {
    const std::string outcome = reply.NextToken();
    if (outcome == "fail") Tell("받기 실패", "인벤내 공간이 부족합니다.", "ok_수령실패");
    if (outcome != "ok") return;

    for (const std::string& id : mailIds) MarkRead(id);
    Tell("모두 받기", "메일의 데이터를 모두 받았습니다.", "ok_수령");
}

void ScriptPopupMail::MarkRead(const std::string& mailId) {
    for (auto& [row, mail] : m_listed) {
        // A voucher is paid elsewhere, and must not be deleted with the read mails before that.
        if (mail.mail_id != mailId || wire::IsVoucherTitle(mail.titleField)) continue;
        mail.is_new = false;
        ShowAsNew(row, false);
    }
    CountNewMails();
}

void ScriptPopupMail::CountNewMails() const {
    const auto count = std::ranges::count_if(m_listed, [](const Listed& each) { return each.mail.is_new; });
    STD::I().m_myNewMail = std::to_string(count);
}

void ScriptPopupMail::Click_ReadMail_Remove() {
    if (!IsReady()) return;
    STM::I().PopupYesNo(this, Object(), "메일 삭제 경고", "읽은 메일을 삭제 하시겠습니까?", "CallBack", kDeleteRead);
}

void ScriptPopupMail::CallBack(const std::string& type) {
    // The boxes that Tell opens answer with other keys, so closing them does nothing here.
    if (AnswerKey::Receive(type) == kDeleteRead) DeleteReadMails();
}

void ScriptPopupMail::DeleteReadMails() {
    std::vector<std::string> ids;
    for (const Listed& listed : m_listed) {
        // MarkRead leaves vouchers new, which is what keeps them out of this list.
        if (!listed.mail.is_new) ids.push_back(listed.mail.mail_id);
    }
    Delete(ids);
}

void ScriptPopupMail::MailRemove(const std::string& mailId) {
    if (std::ranges::any_of(m_listed, [&](const Listed& each) { return each.mail.mail_id == mailId; }))
        Delete({mailId});
}

void ScriptPopupMail::Delete(const std::vector<std::string>& mailIds) {
    // The rows go first, because RowsOf needs the mail to find the list that holds its row, and
    // erase_if then drops both. The mails leave the screen before the server has answered; its
    // MAIL_DEL reply brings the message.
    for (const auto& [row, mail] : m_listed) {
        if (std::ranges::count(mailIds, mail.mail_id) > 0) RowsOf(mail).Remove(row);
    }
    std::erase_if(m_listed, [&](const Listed& each) { return std::ranges::count(mailIds, each.mail.mail_id) > 0; });
    m_tableRepaint = true;
    // The ids "17" and "23" travel as "17|23".
    Net_ST::I().Call_MailDel(this, Join(mailIds, "|"));
}

// Besides opening the box it makes the popup ready again, which the click handlers require before
// they send another request.
void ScriptPopupMail::Tell(std::string title, std::string text, std::string key) {
    STM::I().PopupOk(this, Object(), std::move(title), std::move(text), "CallBack", std::move(key));
    BecomeReady();
}

}  // namespace zq
