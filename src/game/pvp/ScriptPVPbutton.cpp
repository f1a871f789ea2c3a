/*
 * Steps a duel through its network protocol by buttons and shows what comes back.
 * Sample_PVP_TOGGLE sends the request that fits the current state; Event sorts the answers and
 * hands them to the Receive methods, which update the shared Duel record. OnFrame copies that
 * record into the labels and panels. Messages, data and emoticons leave through Relay and results
 * through Report, and both do nothing outside a battle.
 */
#include "game/pvp/ScriptPVPbutton.h"

#include <fmt/core.h>

#include "base/Text.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "game/frame/STM.h"
#include "game/frame/popups/AnswerKey.h"
#include "game/net/Net_ST.h"
#include "game/pvp/Duel.h"
#include "game/screens/anim/AF_SPRITE_ANI.h"

namespace zq {
namespace {

// CallBack tells the two prompts apart by these keys alone, so they must differ.
constexpr const char* kSendMessage = "ok_메세지전송";
constexpr const char* kSendData = "ok_데이터전송";
// Emoticon numbers count from 0, so number 3 plays animation 40004.
constexpr int kFirstEmoticonId = 40001;

}  // namespace

ZQ_BEHAVIOUR(ScriptPVPbutton);

void ScriptPVPbutton::Describe(Schema<ScriptPVPbutton>& schema) {
    schema.Field(ZQ_MEMBER(m_PopupParent));
    schema.Field(ZQ_MEMBER(m_Ani_pvp));
    schema.Field(ZQ_MEMBER(m_Text_Elo_me));
    schema.Field(ZQ_MEMBER(m_Text_Elo_enemy));
    schema.Field(ZQ_MEMBER(m_Text_Nick_enemy));
    schema.Field(ZQ_MEMBER(m_Panel_Battle));
    schema.Field(ZQ_MEMBER(m_Ani_Emotion));
    schema.Handler(ZQ_MEMBER(Sample_PVP_TOGGLE));
    schema.Handler(ZQ_MEMBER(Sample_SEND_MESSAGE));
    schema.Handler(ZQ_MEMBER(Sample_SEND_DATA));
    schema.Handler(ZQ_MEMBER(Sample_PVP_WIN));
    schema.Handler(ZQ_MEMBER(Sample_PVP_LOST));
    schema.Handler(ZQ_MEMBER(Sample_PVP_DRAW));
    schema.Handler(ZQ_MEMBER(Sample_PVP_CANCEL));
    schema.Handler(ZQ_MEMBER(Sample_PVP_EMOTION));
    // Prompt names this handler by the string "CallBack", so the two must be renamed together.
    schema.Handler(ZQ_MEMBER(CallBack));
}

void ScriptPVPbutton::OnStart() {
    Net_ST::I().OFF_Set_Quick_Login();
    Net_ST::I().Regist_AlertForm_PVP(this);
}

// Polls the duel state each frame, so a reply handler that changes the record needs no call to
// refresh the labels.
void ScriptPVPbutton::OnFrame() {
    m_Ani_pvp->SetActive(Duel::IsSearching());
    m_Text_Elo_me->Object().SetActive(Duel::IsSearching() || Duel::IsInBattle());
    m_Text_Elo_enemy->Object().SetActive(Duel::IsInBattle());
    m_Panel_Battle->SetActive(Duel::IsInBattle());
    // Only a received emoticon switches this object on. Hiding it during a search clears the one
    // left from the last match.
    if (Duel::IsSearching()) m_Ani_Emotion->Object().SetActive(false);

    m_Text_Elo_me->SetText(Duel::Record().m_ME_score);
    m_Text_Elo_enemy->SetText(Duel::Record().m_ENEMY_score);
    m_Text_Nick_enemy->SetText(WithoutDisguising(Duel::Record().m_ENEMY_nick));
}

// The order of the checks matters: without a room there is nothing to enter, so the list is asked
// for first. From an empty record, one press fetches the rooms, the next enters the chosen one,
// and a press while searching leaves it again.
void ScriptPVPbutton::Sample_PVP_TOGGLE() {
    Net_ST& net = Net_ST::I();
    const std::string& room = Duel::Record().m_ROOM_id;
    if (room.empty()) return net.Pvp_rooms(this);
    if (Duel::IsInBattle()) return Sample_SEND_MESSAGE();
    if (Duel::IsSearching()) return net.Pvp_out(this);
    net.Pvp_in(this, room, net.m_FLAG);
}

void ScriptPVPbutton::Sample_SEND_MESSAGE() {
    Prompt("게임메세지 전송", "상대에게 보낼 메세지를 기입~♡", kSendMessage);
}

void ScriptPVPbutton::Sample_SEND_DATA() {
    Prompt("게임정보 전송", "상대에게 보낼 정보를 기입~☆", kSendData);
}

void ScriptPVPbutton::Prompt(std::string title, std::string hint, std::string key) {
    if (Duel::IsInBattle())
        STM::I().PopupText(this, m_PopupParent, "CallBack", std::move(key), std::move(title), "", std::move(hint));
}

// The battle may end while the prompt is open, so the check in Prompt is not enough; Relay makes
// it again. An answer under another key sends nothing.
void ScriptPVPbutton::CallBack(const std::string& answer) {
    const AnswerKey key = AnswerKey::Receive(answer);
    if (key == kSendMessage) Relay("M|" + Net_ST::CPC(key.Payload()));
    if (key == kSendData) Relay("D|" + Net_ST::CPC(key.Payload()));
}

// A button named "Button,3" sends "E|3". A name that does not split into exactly two parts is
// ignored.
void ScriptPVPbutton::Sample_PVP_EMOTION(Ref<SceneObject> button) {
    const std::vector<std::string> parts = Split(button->Name(), ",");
    if (parts.size() == 2) Relay("E|" + parts[1]);
}

// ReceiveText tells the kinds apart by the letter in front of the bar, so a new kind needs a
// branch there too.
void ScriptPVPbutton::Relay(const std::string& payload) {
    if (Duel::IsInBattle()) Net_ST::I().Pvp_msg(this, payload);
}

// Only sends the claim. The record stays in battle until the "result" push arrives and
// ReceiveResult resets it.
void ScriptPVPbutton::Report(PVP_RESULT result) {
    if (!Duel::IsInBattle()) return;
    // Loss, draw and cancel share the second text; only `result` tells them apart.
    Net_ST::I().Pvp_end(
        this, result, result == PVP_RESULT::win ? "서버측에 남길 승리에 대한 자료" : "서버측에 남길 패배에 대한 자료");
}

void ScriptPVPbutton::Show(std::string title, std::string text) {
    STM::I().PopupOk(this, m_PopupParent, std::move(title), std::move(text));
}

// The first token is taken once for all branches, and each receiver reads on from the second. In
// the last condition the further token is read only after type and word have matched.
void ScriptPVPbutton::Event(MSG_TYPE type, MSG_paser& reply) {
    const std::string word = reply.NextToken();
    if (type == MSG_TYPE::PVP_ROOMS && word == "rooms") ReceiveRooms(reply.NextToken());
    if (type == MSG_TYPE::PVP_IN && word == "in") ReceiveEntry(reply);
    if (type == MSG_TYPE::PVP_MSG && word == "msg") ReceivePush(reply);
    if (type == MSG_TYPE::PVP_OUT && word == "out" && reply.NextToken() == "ok") {
        Show("PVP_OUT", Duel::Record().m_ROOM_id + " 방에서 퇴장.");
        Duel::Record().Init();
    }
}

void ScriptPVPbutton::ReceiveRooms(const std::string& list) {
    NetBattle& record = Duel::Record();
    // The list "A,B,C" selects A. Init follows the choice, and both the popup and the next toggle
    // need the room to outlast it.
    record.m_ROOM_id = Split(list, ",").front();
    record.Init();
    Show("PVP_ROOM", fmt::format("[{}]\n중에 [{}]방 선택", list, record.m_ROOM_id));
}

void ScriptPVPbutton::ReceiveEntry(MSG_paser& reply) {
    NetBattle& record = Duel::Record();
    const std::string status = reply.NextToken();
    // "already" counts as success: the player is in the room either way, and the state must
    // follow. Any other status resets the record.
    if (status != "ok" && status != "already") {
        Show("PVP_IN", record.m_ROOM_id + " 입장 실패");
        return record.Init();
    }
    Show("PVP_IN", status == "ok" ? record.m_ROOM_id + " 방에 입장" : "이미 " + record.m_ROOM_id + " 방에 입장중!");
    record.m_ME_score = reply.NextToken();
    record.STATE = NetBattle::PVP_STATE::JOIN_ROOM;
}

void ScriptPVPbutton::ReceivePush(MSG_paser& push) {
    const std::string kind = push.NextToken();
    // Texts count only during a battle, whereas a result or a match is taken in any state.
    if (kind == "text" && Duel::IsInBattle()) ReceiveText(push);
    if (kind == "result") ReceiveResult(push);
    if (kind == "match") {
        NetBattle& record = Duel::Record();
        // The tokens arrive as id, rating and nickname, so these reads must keep their order. The
        // state changes last, when the opponent's data is complete.
        record.m_ENEMY_id = push.NextToken();
        record.m_ENEMY_score = push.NextToken();
        record.m_ENEMY_nick = push.NextToken();
        record.STATE = NetBattle::PVP_STATE::BATTLE;
    }
}

void ScriptPVPbutton::ReceiveText(MSG_paser& push) {
    const std::string word = push.NextToken();
    const std::string argument = push.NextToken();
    if (word == "M") Show("적이 보낸 메세지", argument);
    if (word == "D") Show("적이 보낸 데이터", argument);
    if (word == "E") {
        m_Ani_Emotion->Object().SetActive(true);
        // The number comes from the opponent and can be anything that ParseInt yields. A plain sum
        // with 2147483647 would overflow int.
        m_Ani_Emotion->SetAnimation(SaturatingAdd(kFirstEmoticonId, ParseInt(argument)));
    }
}

void ScriptPVPbutton::ReceiveResult(MSG_paser& push) {
    NetBattle& record = Duel::Record();
    // A result may come before any opponent is known, and RatingChanges prints this name.
    if (record.m_ENEMY_nick.empty()) record.m_ENEMY_nick = "Enemy";
    const std::string word = push.NextToken();
    const std::string changes = RatingChanges(push.NextToken());
    if (word == "win") Show("PVP 승리!! ^-^", "me:" + changes);
    if (word == "lost") Show("PVP 패배!! T^T", "me:" + changes);
    if (word == "draw") Show("PVP 무승부!!", "PVP 비겼음... ㅍ_ㅍ \n me: " + changes);
    if (word == "cancel")
        Show("PVP 취소!!",
             "PVP 없던일로 하자... ㅍ_ㅍ ?!?"
             "?!!");
    // Must stay last, since RatingChanges reads the nickname from the record. An unknown word
    // shows no popup but still ends the match here.
    record.Init();
}

// The old ratings are read from the labels, the new ones from the push, own rating first. With
// 1500 on both labels, "1516,1484" and the nickname "Enemy" give "1500=>1516", then
// "Enemy:1500=>1484" on the next line.
std::string ScriptPVPbutton::RatingChanges(const std::string& newRatings) const {
    const std::vector<std::string> ratings = Split(newRatings, ",");
    return fmt::format("{}=>{}\n{}:{}=>{}", m_Text_Elo_me->Text(), ratings.front(),
                       WithoutDisguising(Duel::Record().m_ENEMY_nick), m_Text_Elo_enemy->Text(), ratings.back());
}

}  // namespace zq
