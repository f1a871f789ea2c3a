/*
 * Shows one opened mail with its text, banner, link and attached items, and lets the player claim
 * or delete it. MailDetail_Init reads the reply into m_mail_detail, and SetLayout fills the
 * labels, has ReadAttachments build the item rows and closes up the groups that have nothing to
 * show. A claim is sent from here and answered in Event. Deletion goes through the list popup,
 * which owns the request and the row, so m_mail_list links the two.
 */
#include "game/popups/mail/ScriptPopupMailDetail.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Text.h"
#include "device/services/Links.h"
#include "engine/scene/Schema.h"
#include "engine/ui/layout/Anchor.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Picture.h"
#include "game/frame/STM.h"
#include "game/frame/popups/AnswerKey.h"
#include "game/net/Net_ST.h"
#include "game/popups/mail/Attachment.h"
#include "game/popups/mail/ScriptPopupMail.h"
#include "wire/MailTitles.h"

namespace zq {
namespace {

constexpr const char* kDelete = "ok_메일지운다";
constexpr const char* kLink = "url";
constexpr const char* kImage = "img";
constexpr const char* kScheme = "http://";
/// The anchor offset with which a group takes the room of a missing neighbour.
constexpr float kFullReach = 11;

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupMailDetail);

void ScriptPopupMailDetail::Describe(Schema<ScriptPopupMailDetail>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_label_title));
    schema.Field(ZQ_MEMBER(m_label_sender));
    schema.Field(ZQ_MEMBER(m_label_date));
    schema.Field(ZQ_MEMBER(m_label_text));
    schema.Field(ZQ_MEMBER(m_banner));
    schema.Field(ZQ_MEMBER(m_banner_img));
    schema.Field(ZQ_MEMBER(m_group_link));
    schema.Field(ZQ_MEMBER(m_group_item));
    schema.Field(ZQ_MEMBER(m_group_text));
    schema.Field(ZQ_MEMBER(m_row_item));
    schema.Handler(ZQ_MEMBER(Click_Receive));
    schema.Handler(ZQ_MEMBER(Click_Delete));
    schema.Handler(ZQ_MEMBER(Click_Link));
    schema.Handler(ZQ_MEMBER(CallBack));
}

void ScriptPopupMailDetail::MailDetail_Init(Ref<ScriptPopupMail> list, const std::string& mailId, MSG_paser& reply) {
    if (mailId.empty()) return;
    m_mail_list = list;
    m_mail_detail = {.mail_id = mailId};
    try {
        // The date is read first, so a bad one leaves the later fields empty and the mail unmarked
        // in the list. SetLayout still runs and shows what has been read.
        m_mail_detail.date = Mail::ReadDate(reply);
        m_mail_detail.sender_id = reply.NextToken();
        m_mail_detail.sender_nick = reply.NextToken();
        m_mail_detail.titleField = reply.NextToken();
        m_mail_detail.text = reply.NextToken();
        m_mail_detail.attach = Replace(Replace(reply.NextToken(), "\r", ""), "\n", "");
        // With nothing attached, opening the mail is enough to make it read. Otherwise it stays
        // new until Event receives "ok" for the claim.
        if (m_mail_detail.attach.empty()) list->MarkRead(mailId);
    } catch (const FormatError& error) {
        Log::Error("MailDetail_Parsing 파싱 에러:{}", error.what());
    }
    SetLayout();
}

void ScriptPopupMailDetail::OnClosing() {
    Log::Info("메일상세 닫기 요청");
}

void ScriptPopupMailDetail::SetLayout() {
    m_label_title->SetText(WithoutDisguising(m_mail_detail.Title()));
    m_label_sender->SetText(WithoutDisguising(m_mail_detail.sender_nick));
    m_label_date->SetText(m_mail_detail.date.Format("yyyy/MM/dd HH:mm"));
    m_label_text->SetText(WithoutDisguising(m_mail_detail.text));
    try {
        // Entries ahead of a malformed one keep their rows and count in the layout below. For
        // "gem:30,url" the gem is shown, then Parse throws at "url".
        ReadAttachments();
    } catch (const FormatError& error) {
        Log::Error("SetLayout 에러:{}", error.what());
    }

    // Keys are unique in m_dicAttach, so this is 0, 1 or 2.
    const std::size_t links = m_dicAttach.count(kLink) + m_dicAttach.count(kImage);
    if (links == 0) {
        m_group_text->Get<Anchor>()->SetOffset(Anchor::Side::Top, kFullReach);
        m_group_link->SetActive(false);
    }
    // Equal numbers mean that no item is attached. "gem:30,url:x" gives 1 against 2 and keeps the
    // item group, "url:x" gives 1 against 1 and hides it, and an empty list gives 0 against 0 and
    // hides both groups.
    if (links == m_dicAttach.size()) CollapseItems();
}

void ScriptPopupMailDetail::ReadAttachments() {
    for (const std::string& entry : Attachment::Entries(m_mail_detail.attach)) {
        const Attachment attachment = Attachment::Parse(entry);
        // The first entry of a key wins: "gem:30,gem:5" shows x30 and skips the second.
        if (!m_dicAttach.emplace(attachment.key, attachment.value).second) continue;

        if (attachment.key == kImage) {
            Start(LoadBanner(kScheme + attachment.value));
        } else if (const std::optional<Item> item = attachment.FindItem()) {
            const Ref<SceneObject> row = m_row_item.Add(attachment.key);
            row->SetName(attachment.key);
            attachment.ShowOn(row, *item);
        }
    }
}

Routine ScriptPopupMailDetail::LoadBanner(std::string address) {
    TexturePtr image;
    // The callback writes to a local of this coroutine, which outlives the wait because it lives
    // in the coroutine's frame. A failed load leaves it null, and the banner stays as it was.
    co_await STM::I().Load_Texture(address, [&](const STM::Texture2DResult& result) { image = result.m_texture; });
    if (!image) co_return;

    Log::Info("www tex : {}", image->Width());
    // A cached image is here before the anchors have given the banner its width.
    co_await NextFrame();
    // In its own proportions, and no larger than the banner's place.
    const Vec2 size(image->Width(), image->Height());
    // An 800 by 400 image in a place of 400 by 300 gives 0.5 and 0.75; the smaller factor makes it
    // 400 by 200. The 1 in the minimum below keeps a small image from being enlarged.
    const Vec2 room = m_banner->Size() / size;
    m_banner_img->SetImage(image);
    m_banner_img->SetSize(size * std::min({room.x, room.y, 1.0F}));
    m_banner_img->Object().SetActive(true);
}

// Serves a mail without items and one whose items have just been claimed. Click_Delete reads the
// hidden group as a sign that nothing is left to lose.
void ScriptPopupMailDetail::CollapseItems() const {
    m_group_link->Get<Anchor>()->SetOffset(Anchor::Side::Right, kFullReach);
    m_group_text->Get<Anchor>()->SetOffset(Anchor::Side::Right, kFullReach);
    m_group_item->SetActive(false);
}

void ScriptPopupMailDetail::Click_Receive() {
    if (m_mail_detail.titleField == wire::kRankRewardTitle) {
        // The server would answer "ok" and pay nothing.
        STM::I().PopupOk(this, Object(), "랭킹 보상", "랭킹을 열면 이 보상을 받습니다.");
    } else {
        // Passing `this` brings the MAIL_READ reply to Event here, not to an errand of the list.
        Net_ST::I().Call_MailRead(this, m_mail_detail.mail_id);
    }
}

void ScriptPopupMailDetail::Click_Delete() {
    // Without items the question is skipped, and the key goes straight to CallBack as if the
    // player had agreed.
    if (!m_group_item->IsActive()) return CallBack(kDelete);
    STM::I().PopupYesNo(this, Object(), "메일 삭제 경고", "수령하지 않은 아이템이 있습니다.\n정말 삭제 하시겠습니까?",
                        "CallBack", kDelete);
}

void ScriptPopupMailDetail::Click_Link() const {
    if (const auto link = m_dicAttach.find(kLink); link != m_dicAttach.end())
        device::Links::Open(kScheme + link->second);
}

void ScriptPopupMailDetail::CallBack(const std::string& type) {
    if (AnswerKey::Receive(type) != kDelete) return;
    // The list removes the row and sends the deletion, so this popup can close without waiting for
    // a reply.
    if (m_mail_list) m_mail_list->MailRemove(m_mail_detail.mail_id);
    ForceClose();
}

void ScriptPopupMailDetail::Event(MSG_TYPE type, MSG_paser& reply) {
    if (type != MSG_TYPE::MAIL_READ) return NetPopup::Event(type, reply);

    const std::string outcome = reply.NextToken();
    if (outcome == "ok") {
        // The layout changes before the box opens, so a later click on delete no longer warns of
        // unclaimed items. The box's key is not kDelete, so answering it leaves the mail open.
        CollapseItems();
        if (m_mail_list) m_mail_list->MarkRead(m_mail_detail.mail_id);
        STM::I().PopupOk(this, Object(), "첨부 아이템 수령", "아이템을 수령하였습니다.", "CallBack", "ok_수령");
    } else if (outcome == "fail") {
        STM::I().PopupOk(this, Object(), "아이템 수령 실패", "아이템을 수령할 공간이\r\n 부족합니다.", "CallBack",
                         "ok_수령실패");
    }
}

}  // namespace zq
