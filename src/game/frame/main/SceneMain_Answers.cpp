/*
 * Receives what comes back to the scene: answers from popups in `CallBack` and messages from the
 * server in `Event`. The checks do not wait for a popup's answer in a call. `CallBack` records it
 * in a `VIEW_STATE`, and the check reads that in a later frame. A nickname goes round in a loop:
 * `AskForNickname` opens the text box, its answer starts `Call_NickChange`, and a refusal asks
 * again with the reason as the hint.
 */
#include "game/frame/main/SceneMain.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "device/Application.h"
#include "engine/ui/tweens/Tween.h"
#include "engine/ui/widgets/Label.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/frame/main/MainAnswers.h"
#include "game/frame/main/StartGame.h"
#include "game/frame/popups/AnswerKey.h"
#include "game/gameplay/GlobalDefines.h"
#include "game/net/Net_ST.h"
#include "game/player/NickNameChecker.h"

namespace zq {
namespace {

using namespace main_answers;

// Both limits are allowed and count UTF-16 units. A Hangul syllable is one unit, but a character
// outside the basic plane, as most emoji are, takes two, so six of those already reach 12.
constexpr int kShortestNickname = 2;
constexpr int kLongestNickname = 12;

}  // namespace

void SceneMain::CallBack(const std::string& type) {
    const AnswerKey key = AnswerKey::Receive(type);
    STD& shown = STD::I();
    if (key == kAcceptTerms) {
        // `OPENED` lets `Show_Policy` move on in the next step. The second call keeps the consent,
        // which that check also accepts when the state has been reset.
        shown.m_isView_MainPolicy = VIEW_STATE::OPENED;
        shown.SetMAINMENU_POLICY(true);
    } else if (key == kRefuseTerms) {
        STM::I().PopupOk(this, m_PopupParent, "게임진행 안내", "약관 동의가 필요합니다.\r\n게임을 종료합니다.", kMethod,
                         kRestart);
        // No longer `SHOWING`, so the check would ask for the terms again rather than wait for an
        // answer that has already come.
        shown.m_isView_MainPolicy = VIEW_STATE::NONE;
    } else if (key == kRestart) {
        STM::I().MoveCi();
    } else if (key == kNoticeClosed) {
        shown.m_isView_MainNotice = VIEW_STATE::OPENED;
    } else if (key == kOtherGamesClosed || key == kOfferWallClosed) {
        shown.m_isView_MainOthergame = VIEW_STATE::OPENED;
    } else if (key == kAttendanceClosed) {
        // With today's date stored, `Show_Attendence` does not find the popup due again today.
        Net_ST::I().SAVETEXT("ATTENDANCE_DATE", Today());
        shown.Set_m_isView_MainAttendance(VIEW_STATE::OPENED);
    } else if (key == kLogInSocially) {
        SetState(UI_STATE::CHECK_LOGIN_SOCIAL);
    } else if (key == kAskForNickname) {
        AskForNickname(STM::I().Trans("랭킹에 등록할 닉네임 설정"), false);
    } else if (key == kChangeNickname) {
        Start(Call_NickChange(key.Payload()));
    } else if (key == kSendFeedback) {
        Log::Info("내용전달 : {}", key.Payload());
        // The result comes to `Event` as `MAIL_ADMIN`.
        Net_ST::I().Call_MailAdmin(this, "건의합니다", key.Payload(), "신고");
    } else if (key == kLeaveAccount) {
        // The question is still open.
        Make_Popup(m_PopupLeaveAccount, true);
    } else if (key == kTutorialEnded) {
        StartGame(BlockManager::GameMode::CLASSIC, kNoStage, m_PopupParent, "GameScene");
    } else if (key == kQuit) {
        // The network client is ended before the application is told to quit.
        Net_ST::I().Exit();
        device::Application::Quit();
    }
}

void SceneMain::AskForNickname(const std::string& hint, bool isNotice) {
    STM::I().PopupText(this, m_PopupParent, kMethod, kChangeNickname, "닉네임 설정", "", hint, false, isNotice);
}

// Takes the text by value, because the routine goes on after its caller has returned and a
// reference could dangle. The checks that need no server come first, so a bad name costs no
// request.
Routine SceneMain::Call_NickChange(std::string typed) {
    // As the server takes them out, so that the name shown is the name stored.
    const std::string nick = WithoutDirectionMarks(typed);
    if (Utf16Length(nick) < kShortestNickname || Utf16Length(nick) > kLongestNickname) {
        co_return AskForNickname("잘못된 닉네임입니다. (2~12 글자)", true);
    }
    if (NickNameChecker::badNameCheck(nick)) co_return AskForNickname("금지된 단어를 사용한 닉네임입니다.", true);

    Log::Info("변경할 닉네임 : {}", nick);
    Net_ST& net = Net_ST::I();
    ScriptNet sender;
    net.Call_PrivateValSet(sender, "nick", nick);
    QueueObj reply = co_await net.Receive_Coroutine(sender);
    if (reply.Failed()) {
        reply.LogFailure("Check_PrivateVal_FOR_TEST");
        // Null means that the failure is not about the name. It then goes to the common handling
        // instead of a new question.
        if (const char* complaint = NickNameChecker::RefusalOf(reply.m_netType))
            co_return AskForNickname(complaint, true);
        co_return STM::I().Default_Event(this, Object(), reply.m_netType, reply.m_msg_receive);
    }

    // Changed only after the server has accepted the name. `RefreshDisplay` then brings it to the
    // label.
    STD::I().m_myNick = nick;
    Log::Info("변경한 닉네임 : {}", nick);
    // Reads the value back for the log only; nothing depends on it.
    Start(net.OFF_Load({{"nick", nick}}, [](const PrivateValues& values) {
        LogValues("[닉네임이 제대로 저장되었나, 확인해보세요]", values);
    }));
    if (net.m_FLAG == "none") AskForFlag();
}

// The parser hands out its tokens in order, so each case must read them in the order of the
// message. Types without a case go to the common handling.
void SceneMain::Event(MSG_TYPE type, MSG_paser& reply) {
    switch (type) {
        case MSG_TYPE::PUBLIC_VALUE:
            if (reply.NextToken() != "shop_ballprice") break;
            // A price that is no number keeps the one already in use.
            GlobalDefines::g_shop_ballPrice = TryParseInt(reply.NextToken()).value_or(GlobalDefines::g_shop_ballPrice);
            break;
        case MSG_TYPE::MAIL_ADMIN:
            if (reply.NextToken() == "ok") {
                STM::I().PopupOk(this, m_PopupParent, "문의메일 발송성공", "빠른시일내 답변 드리겠습니다.");
            } else {
                STM::I().PopupOk(this, m_PopupParent, "메일발송 실패", "서버에 문의 메일이 설정되어있지 않습니다.");
            }
            break;
        // Named here so that they pass in silence and do not reach the default handling.
        case MSG_TYPE::SERVER_MSG_NOT_FOUND_ID:
        case MSG_TYPE::SERVER_MSG_LOG_OUT_FIRST:
        case MSG_TYPE::SERVER_MSG_ALREADY_USE_VAL: break;
        case MSG_TYPE::SERVER_ALERT: ShowAlert(reply.NextToken()); break;
        default: STM::I().Default_Event(this, m_PopupParent, type, reply);
    }
}

// The object needs a child named "Label" and a `TweenPosition` of its own. Restarting the tween
// shows a new text from the beginning, even if the last one is still moving.
void SceneMain::ShowAlert(const std::string& text) {
    m_top_message->Child("Label")->Get<Label>()->SetText(WithoutDisguising(text));
    m_top_message->Get<TweenPosition>()->Restart();
}

}  // namespace zq
