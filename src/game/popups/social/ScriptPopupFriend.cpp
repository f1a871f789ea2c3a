/*
 * Fills the friends table by two requests in a row: ROW_RELOAD asks for the friends, and
 * ReadFriends asks for the pending requests once its own rows stand. ReadPlayer reads the fields
 * that both lists share and notes the raw nickname under its label, from where NickOn fetches it
 * when a button of the row is pressed. Actions that need a text open an input box first, and
 * CallBack then sends whatever the returned key stands for. Event receives the outcomes, and an
 * accepted request starts the whole load again.
 */
#include "game/popups/social/ScriptPopupFriend.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/Text.h"
#include "engine/scene/Calendar.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/frame/popups/AnswerKey.h"
#include "game/net/Net_ST.h"
#include "game/popups/ReplyRows.h"
#include "game/popups/social/Age.h"

namespace zq {
namespace {

constexpr const char* kAsk = "ok_닉네임_친구";
constexpr const char* kChallenge = "ok_배틀_친구";
constexpr const char* kWrite = "ok_메일_친구";
constexpr const char* kDetails = "area|login_days";
constexpr const char* kTimeLabel = "Label_<#112>접속시간";
constexpr Color kOnlineColor{1, 0, 0, 1};

/// Empty when the reply is to another command.
std::string OutcomeOf(std::string_view command, MSG_paser& reply) {
    // Takes the command and then the outcome from the reply, so it can be asked just once per
    // reply.
    return reply.NextToken() == command ? reply.NextToken() : "";
}

// An empty field means that the friend is online now, and ReadFriends picks the colour by the same
// test. Otherwise "1500" minutes becomes 1500 / 1440 = 1, shown as "1일 전" before translation.
std::string LastSeen(const std::string& minutes) {
    if (minutes.empty()) return STM::I().Trans("접속 중...");
    return Age::OfMinutes(TruncateToInt(ParseDouble(minutes))).InWords();
}

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupFriend);

void ScriptPopupFriend::Describe(Schema<ScriptPopupFriend>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_row_friend));
    schema.Field(ZQ_MEMBER(m_row_new));
    schema.Field(ZQ_MEMBER(m_row_wait));
    schema.Field(ZQ_MEMBER(m_info_friends));
    schema.Field(ZQ_MEMBER(m_loading));
    schema.Handler(ZQ_MEMBER(ROW_DELETE));
    schema.Handler(ZQ_MEMBER(FRIEND_MAKE));
    schema.Handler(ZQ_MEMBER(FRIEND_MSG));
    schema.Handler(ZQ_MEMBER(FRIEND_MAIL));
    schema.Handler(ZQ_MEMBER(FRIEND_ACCEPT));
    schema.Handler(ZQ_MEMBER(FRIEND_DENIED));
    schema.Handler(ZQ_MEMBER(FRIEND_DELETE));
    schema.Handler(ZQ_MEMBER(CallBack));
}

void ScriptPopupFriend::OnFrame() {
    // The flag is cleared as it is read, so a reply causes one rewind on the next frame, however
    // many rows it added.
    if (std::exchange(m_tableRepaint, false)) m_row_friend.Rewind();
    Popup::OnFrame();
}

void ScriptPopupFriend::ROW_RELOAD() {
    ClearRows();
    // The loading object stays up until ReadFriends hides it.
    m_loading->SetActive(true);
    Net_ST::I().Friend_my_list(this, kDetails);
}

void ScriptPopupFriend::ClearRows() {
    for (Rows* rows : {&m_row_friend, &m_row_new, &m_row_wait}) rows->Clear();
    // The entries are keyed by labels of the rows just cleared, so they go together with them.
    m_nicks.clear();
}

// The fields come as nickname, minutes, language, level, and must be read in that order. The
// minutes are set aside and returned, because friends show an age and requests a date.
std::string ScriptPopupFriend::ReadPlayer(Ref<SceneObject> row, MSG_paser& reply) {
    const Ref<Label> nickLabel = PartOf<Label>(row, "Label_<#112>닉네임");
    std::string nick = reply.NextToken();
    nickLabel->SetText(WithoutDisguising(nick));
    // Entries whose label has become null are dropped before a new one is added. This keeps the
    // list from growing when ROW_DELETE or ReadRequests removes rows without touching m_nicks.
    std::erase_if(m_nicks, [](const auto& shown) { return !shown.first; });
    m_nicks.emplace_back(nickLabel->Object(), std::move(nick));
    std::string minutes = reply.NextToken();
    PartOf<Label>(row, "Label_<#112>언어")->SetText(fmt::format("[{}]", ToUpper(reply.NextToken())));
    PartOf<Label>(row, "Label_<#112>레벨")->SetText("Lv. " + reply.NextToken());
    return minutes;
}

// Falls back on the label's own text when no entry matches. The result is a reference, into
// m_nicks when an entry is found, so use or copy it before rows are added or cleared.
const std::string& ScriptPopupFriend::NickOn(Ref<SceneObject> label) const {
    const auto shown = std::ranges::find(m_nicks, label, &std::pair<Ref<SceneObject>, std::string>::first);
    return shown != m_nicks.end() ? shown->second : label->Get<Label>()->Text();
}

void ScriptPopupFriend::ROW_DELETE(Ref<SceneObject> row) {
    // The caller need not know which list holds the row, so both are asked to remove it. The row
    // that makes a new friend is not removed this way.
    m_row_friend.Remove(row);
    m_row_wait.Remove(row);
}

void ScriptPopupFriend::FRIEND_MAKE() {
    STM::I().PopupText(this, Object(), "CallBack", kAsk, "친구요청 닉네임", "", "친구 닉네임");
}

void ScriptPopupFriend::FRIEND_MSG(Ref<SceneObject> label) {
    // The nickname is stored now because the answer brings back the key and the typed text but not
    // the addressee. FRIEND_MAIL uses the same member, so the latest press decides who is meant.
    m_msg_target = NickOn(label);
    STM::I().PopupText(this, Object(), "CallBack", kChallenge, "PVP:" + m_msg_target, "", "도전 메세지");
}

void ScriptPopupFriend::FRIEND_MAIL(Ref<SceneObject> label) {
    m_msg_target = NickOn(label);
    STM::I().PopupText(this, Object(), "CallBack", kWrite, "Mail:" + m_msg_target, "", "보낼 메일 메세지");
}

void ScriptPopupFriend::FRIEND_ACCEPT(Ref<SceneObject> label) {
    Net_ST::I().Friend_accept(this, NickOn(label));
}

void ScriptPopupFriend::FRIEND_DENIED(Ref<SceneObject> label) {
    Net_ST::I().Friend_denied(this, NickOn(label));
}

void ScriptPopupFriend::FRIEND_DELETE(Ref<SceneObject> label) {
    Net_ST::I().Friend_delete(this, NickOn(label));
}

void ScriptPopupFriend::CallBack(const std::string& type) {
    // The key comes back joined with what the player typed; Receive separates the two. A key that
    // matches none of the three sends nothing.
    const AnswerKey key = AnswerKey::Receive(type);
    const std::string typed = Net_ST::CPC(key.Payload());
    const std::string& ownNick = STD::I().m_myNick;
    Net_ST& net = Net_ST::I();
    if (key == kAsk) net.Friend_send(this, typed);
    // A player "A" who types "hi" sends "BATTLE|A|hi".
    if (key == kChallenge) net.Friend_msg(this, m_msg_target, fmt::format("BATTLE|{}|{}", ownNick, typed));
    if (key == kWrite) net.Call_MailSend_Nick(this, m_msg_target, ownNick, "친구팝업 메일 Test", typed, "");
}

void ScriptPopupFriend::Event(MSG_TYPE type, MSG_paser& reply) {
    switch (type) {
        case MSG_TYPE::FRIEND_MY_LIST: return ReadFriends(reply);
        case MSG_TYPE::FRIEND_REQ_LIST: return ReadRequests(reply);
        case MSG_TYPE::FRIEND_ACCEPT: return ReadAcceptance(OutcomeOf("accept", reply));
        case MSG_TYPE::MAIL_SEND:
            // This reply starts with the outcome itself, so OutcomeOf is not used, and each word
            // other than "ok" is folded into "fail".
            return ShowOutcome(
                *this, reply.NextToken() == "ok" ? "ok" : "fail",
                {{"ok", "발송 성공", "메일을 발송했습니다."}, {"fail", "발송 실패", "메일을 보내지 못했습니다."}});
        case MSG_TYPE::FRIEND_SEND:
            return ShowOutcome(*this, OutcomeOf("send", reply),
                               {{"ok", "요청 성공", "친구요청 완료"},
                                {"fail", "요청 실패", "존재하지않는 유저"},
                                {"over", "요청 실패", "친구가 꽉 찼습니다"}});
        case MSG_TYPE::FRIEND_DENIED:
            return ShowOutcome(*this, OutcomeOf("denied", reply), {{"ok", "거절 성공", "친구요청 거절 완료"}});
        case MSG_TYPE::FRIEND_DELETE:
            return ShowOutcome(*this, OutcomeOf("delete", reply), {{"ok", "삭제 성공", "친구삭제 완료"}});
        case MSG_TYPE::FRIEND_MAX_ADD:
        // Taken here and ignored, so that these two do not fall through to NetPopup::Event.
        case MSG_TYPE::FRIEND_MSG: return;
        default: return NetPopup::Event(type, reply);
    }
}

void ScriptPopupFriend::ReadAcceptance(const std::string& outcome) {
    ShowOutcome(*this, outcome,
                {{"ok", "승인 성공", "친구추가 완료"},
                 {"fail", "승인 실패", "친구승인 실패"},
                 {"full_me", "승인 실패", "내친구 리스트가 꽉 찼습니다."},
                 {"full_friend", "승인 실패", "상대의 친구 리스트가 꽉 찼습니다."}});
    // An accepted player leaves one list and joins the other, so both are fetched anew.
    if (outcome == "ok") ROW_RELOAD();
}

void ScriptPopupFriend::ReadFriends(MSG_paser& reply) {
    // Again, because two reloads may be under way at once.
    ClearRows();
    m_loading->SetActive(false);
    m_tableRepaint = true;

    reply.Skip(1);
    // The maximum comes before the count, while the label shows them the other way round: tokens
    // 50 and 12 give "12/50".
    const int maximum = ParseInt(reply.NextToken());
    const int count = ParseInt(reply.NextToken());
    m_info_friends->SetText(fmt::format("{}/{}", count, maximum));
    // Each call has to consume all the fields of one friend, because the next row starts where
    // this one stopped reading.
    ReadRows(reply, count, [&](int index) {
        const Ref<SceneObject> row = m_row_friend.Add(index);
        const std::string minutes = ReadPlayer(row, reply);
        const Ref<Label> time = PartOf<Label>(row, kTimeLabel);
        time->SetText(LastSeen(minutes));
        time->SetTint(minutes.empty() ? kOnlineColor : kBlack);
    });
    // The friends are in place before this row is added, and the requests are asked for last, so
    // the rows are created in the order in which the table shows them.
    m_row_new.Add("new", 0);
    Net_ST::I().Friend_req_list(this, kDetails);
}

void ScriptPopupFriend::ReadRequests(MSG_paser& reply) {
    // Overlapping reloads can bring this reply twice, so its own rows are cleared first. The
    // friends above belong to the other reply and stay.
    m_row_wait.Clear();
    m_tableRepaint = true;

    reply.Skip(1);
    ReadRows(reply, ParseInt(reply.NextToken()), [&](int index) {
        const Ref<SceneObject> row = m_row_wait.Add(fmt::format("wait_{}", index), index);
        // The minutes are subtracted from the current time, so 90 read at 14:00 shows as 12:30 of
        // the same day.
        const DateTime asked = Calendar::Now().AddMinutes(-ParseDouble(ReadPlayer(row, reply)));
        PartOf<Label>(row, kTimeLabel)->SetText(asked.Format("MM.dd  HH:mm"));
    });
}

}  // namespace zq
