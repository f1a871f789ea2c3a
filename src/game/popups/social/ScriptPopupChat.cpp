/*
 * Turns the chat history and the lines pushed later into rows, with the player's own lines in one
 * list and everyone else's in another. Event picks a reader by message type, and the readers take
 * the tokens of a reply strictly in order. Lines of both kinds end in Add_Row, which removes
 * disguises, masks words and starts a short countdown that OnFrame uses to refresh ages and
 * layout. A report spans two calls: SendBlock stores the nickname and text, and CallBack sends
 * them after a yes.
 */
#include "game/popups/social/ScriptPopupChat.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Text.h"
#include "engine/scene/Calendar.h"
#include "engine/scene/Schema.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/widgets/Label.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/net/Net_ST.h"
#include "game/player/NickNameChecker.h"
#include "game/popups/ReplyRows.h"
#include "game/popups/social/Age.h"

namespace zq {
namespace {

constexpr const char* kReport = "ok_이놈신고";
// Add_Row loads this into m_tableRepaint and OnFrame counts it down, so ages and layout are redone
// on the two frames after the latest line and then left alone.
constexpr int kLayoutFrames = 2;

// The search runs on a lowercase copy while the stars go into the original, so the case of all
// other text survives. Offsets found in one are used in the other, which needs both to have the
// same number of code points. UTF-32 gives one star per character: if "bad" is a listed word, "So
// BaD" becomes "So ***".
std::string Masked(const std::string& text) {
    std::u32string shown = ToUtf32(text);
    const std::u32string lower = ToUtf32(ToLower(text));
    for (const std::string& found : NickNameChecker::badWordCheck(text).value_or(std::vector<std::string>())) {
        const std::u32string word = ToUtf32(found);
        // Moving on by one character, not by the word's length, also catches overlapping matches.
        // For the word "aba", the text "ababa" matches at 0 and at 2 and ends as five stars; the
        // stars do not disturb the search, because it reads the other copy.
        for (std::size_t at = lower.find(word); at != std::u32string::npos; at = lower.find(word, at + 1)) {
            shown.replace(at, word.size(), word.size(), U'*');
        }
    }
    return ToUtf8(shown);
}

DateTime ReadTime(MSG_paser& history) {
    const std::string field = history.NextToken();
    // An empty field stands for the present moment. A field that is filled but does not parse is
    // logged and thrown, and SetLayout does not catch it.
    const std::optional<DateTime> time =
        field.empty() ? Calendar::UtcNow() : DateTime::TryParse(field, "yyyyMMddHHmmss");
    if (time) return *time;
    const std::string complaint = fmt::format("\"{}\" is not a time", field);
    Log::Error("ScriptPopupChat.파싱 에러:{}", complaint);
    throw FormatError(complaint);
}

// Part minutes are cut off, so a line sent 119 seconds ago counts as 1 minute. A negative age is
// raised to 0.
void Retime_Row(Ref<SceneObject> row, DateTime sent) {
    // The server's clock may be a little ahead of the device's.
    const Age age = Age::OfMinutes(std::max(TruncateToInt(Calendar::UtcNow().SecondsSince(sent) / 60), 0));
    PartOf<Label>(row, "Label_지남")->SetText(age.InWords());
}

// Consumes the command word, so the reader that runs after a match starts at the first real field.
// A reply with another word is logged and dropped.
bool Answers(std::string_view command, MSG_paser& reply) {
    if (reply.NextToken() == command) return true;
    Log::Error("ScriptPopupChat Event {} : 에러", command);
    return false;
}

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupChat);

void ScriptPopupChat::Describe(Schema<ScriptPopupChat>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_chat_row_item_me));
    schema.Field(ZQ_MEMBER(m_chat_row_item_you));
    schema.Field(ZQ_MEMBER(m_loading));
    schema.Handler(ZQ_MEMBER(SendMsg));
    schema.Handler(ZQ_MEMBER(SendBlock));
    schema.Handler(ZQ_MEMBER(CallBack));
}

void ScriptPopupChat::OnStart() {
    Net_ST::I().Regist_AlertForm_CHAT(this);
    Net_ST::I().Chat_History(this);
}

void ScriptPopupChat::OnFrame() {
    if (m_tableRepaint > 0) {
        --m_tableRepaint;
        for (const Rows* rows : {&m_chat_row_item_me, &m_chat_row_item_you}) {
            for (const auto& [row, line] : *rows) Retime_Row(row, line.sent);
        }
        m_chat_row_item_me.Rewind();
    }
    Popup::OnFrame();
}

void ScriptPopupChat::SendMsg(Ref<SceneObject> input) {
    const Ref<TextField> field = input->Get<TextField>();
    if (field->Text().empty()) return;
    Net_ST::I().Chat_send(this, Net_ST::CPC(field->Text()));
    // The field is emptied without waiting for the server's verdict, which arrives later in
    // ReadSendReply.
    field->SetText("");
}

void ScriptPopupChat::SendBlock(Ref<SceneObject> nickLabel, Ref<SceneObject> textLabel) {
    // A disguised nickname is shown without its disguise, but the server knows it with it.
    const Line* line = m_chat_row_item_you.RecordOf(nickLabel);
    // The label may belong to either list, so both are searched; its own text serves only when
    // neither has a record for it.
    if (!line) line = m_chat_row_item_me.RecordOf(nickLabel);
    m_block_nick = line ? line->nick : nickLabel->Get<Label>()->Text();
    // The text comes from the label, so the report carries the line as it is shown. Both strings
    // must be kept until CallBack, which receives nothing but the key.
    m_block_text = textLabel->Get<Label>()->Text();
    const std::string question =
        fmt::format("\"{}\"{}", WithoutDisguising(m_block_nick), STM::I().Trans("유저를 신고 하시겠습니까?"));
    STM::I().PopupYesNo(this, Object(), "신고하기", question, "CallBack", kReport);
}

void ScriptPopupChat::CallBack(const std::string& type) {
    if (type == kReport) Net_ST::I().Chat_block(this, Net_ST::CPC(m_block_nick), Net_ST::CPC(m_block_text));
}

void ScriptPopupChat::Event(MSG_TYPE type, MSG_paser& reply) {
    if (type == MSG_TYPE::CHAT_HISTORY) {
        if (Answers("history", reply)) SetLayout(reply);
    } else if (type == MSG_TYPE::CHAT_SEND) {
        if (Answers("send", reply)) ReadSendReply(reply);
    } else if (type == MSG_TYPE::CHAT_BLOCK) {
        if (Answers("block", reply)) ReadReportReply(reply);
    } else if (type == MSG_TYPE::CHAT_MSG) {
        // A push begins directly with the nickname, with no command word for Answers to check. No
        // time is read from it, so the line is dated by its arrival.
        const std::string nick = reply.NextToken();
        const std::string text = reply.NextToken();
        if (!nick.empty() && !text.empty()) Add_Row(nick, text, Calendar::UtcNow());
    } else {
        NetPopup::Event(type, reply);
    }
}

void ScriptPopupChat::SetLayout(MSG_paser& history) {
    m_loading->SetActive(false);
    // Both lists start empty, so a second history replaces the rows instead of doubling them.
    m_chat_row_item_me.Clear();
    m_chat_row_item_you.Clear();
    // The history has no count: it is nickname, text and time over and over until a nickname comes
    // back empty. All three must be read for each line, or the next nickname would be taken from
    // the wrong field.
    for (std::string nick = history.NextToken(); !nick.empty(); nick = history.NextToken()) {
        const std::string text = history.NextToken();
        Add_Row(nick, text, ReadTime(history));
    }
    if (m_chat_row_item_me.empty() && m_chat_row_item_you.empty()) {
        // The speaker of this notice is the translated "안내", so it lands among the other players'
        // rows unless the player has that very name.
        Add_Row(STM::I().Trans("안내"), STM::I().Trans("vuzo의 진수를 보여주는 최고의 게임!"), Calendar::UtcNow());
    }
    BecomeReady();
}

void ScriptPopupChat::Add_Row(const std::string& nick, const std::string& text, DateTime sent) {
    // The raw nickname is compared, before its disguise is removed, so m_myNick has to be in the
    // same form as the server's.
    Rows& rows = nick == STD::I().m_myNick ? m_chat_row_item_me : m_chat_row_item_you;
    const Ref<SceneObject> row = rows.Add(nick, {sent, nick});
    // The disguise comes off before the masking, so the word check sees the text that the player
    // will read.
    PartOf<Label>(row, "Label_대사")->SetText(Masked(WithoutDisguising(text)));
    PartOf<Label>(row, "Label_닉네임")->SetText(WithoutDisguising(nick));
    m_tableRepaint = kLayoutFrames;
}

void ScriptPopupChat::ReadSendReply(MSG_paser& reply) {
    const std::string verdict = reply.NextToken();
    STM& stm = STM::I();
    // For "block" the next token is the number of minutes, so 30 fills the title as "채팅제한 [30]분".
    // Verdicts other than the two named here pass without a box.
    if (verdict == "block") {
        stm.PopupOk(this, Object(), stm.Trans("채팅제한 [{0}]분", reply.NextToken()) + "\r\n",
                    stm.Trans("CS팀에 신고가 접수되어 고객님의 채팅기록을 확인 중입니다."));
    } else if (verdict == "fast") {
        // The line went nowhere, and nobody was told of it: a pace, not a mute.
        stm.PopupOk(this, Object(), stm.Trans("채팅이 너무 빨라요"),
                    stm.Trans("메시지가 전송되지 않았습니다.\r\n잠시 후에 다시 보내주세요."));
    }
}

void ScriptPopupChat::ReadReportReply(MSG_paser& reply) {
    ShowOutcome(*this, reply.NextToken(),
                {{"ok", "접수완료", "CS팀에 신고접수 되었습니다.\r\n감사합니다."},
                 {"me", "접수실패", "본인을 신고 하실 수 없습니다."},
                 {"cooltime", "접수실패", "이전 신고가 처리중입니다.\r\n잠시 후에 재시도해주세요."},
                 {"already", "접수실패", "이미 신고된 유저입니다."},
                 {"fail", "접수실패", "신고접수를 실패했습니다.\r\n잠시 후에 재시도해주세요."}});
}

}  // namespace zq
