#include "game/screens/PopupParent.h"

#include "base/Log.h"
#include "base/Text.h"
#include "device/Phone.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/net/Net_ST.h"
#include "game/player/NickNameChecker.h"
#include "game/popups/ranking/ScriptPopupMultiRanking.h"

namespace zq {
namespace {

constexpr int kShortestNickname = 2;
constexpr int kLongestNickname = 8;

/// One attempt's own sender, so that a late reply is never taken for the next attempt's. A refusal of the name is the
/// nickname change's to tell; anything else goes on to the host.
class Relay final : public NetEventReceiver {
public:
    explicit Relay(NetSender host) : m_host(std::move(host)) {}
    void Event(MSG_TYPE type, MSG_paser& reply) override {
        if (!NickNameChecker::RefusalOf(type)) m_host.Tell(type, reply);
    }

private:
    NetSender m_host;
};

/// Empty for a nickname that may be sent.
std::string ComplaintAbout(const std::string& nick) {
    const int length = Utf16Length(nick);
    if (length < kShortestNickname || length > kLongestNickname) return "잘못된 닉네임입니다. (2~8 글자)";
    return NickNameChecker::badNameCheck(nick) ? "금지된 단어를 사용한 닉네임입니다." : "";
}

}  // namespace

void PopupParent::RankingPopup() {
    if (!Net_ST::I().IsConnect()) {
        TellOffline();
        return;
    }
    if (STD::I().m_myNick.empty()) return AskForNickname("랭킹에 등록할 닉네임 설정", false);
    Make_Popup(rankingPop)->Get<ScriptPopupMultiRanking>()->Init(Object(), true);
}

void PopupParent::AskForNickname(std::string prompt, bool isComplaint) {
    STM::I().PopupText(this, Object(), "CallBack", "ok_닉네임변경", "닉네임 설정", "", std::move(prompt), false,
                       isComplaint);
}

Routine PopupParent::Call_NickChange(std::string typed) {
    // As the server takes them out, so that the name shown is the name stored.
    const std::string nick = WithoutDirectionMarks(typed);
    Log::Info("변경할 닉네임 : {}", nick);
    if (const std::string complaint = ComplaintAbout(nick); !complaint.empty()) {
        co_return AskForNickname(complaint, true);
    }
    if (!Net_ST::I().IsConnect()) {
        TellOffline();
        co_return;
    }

    Relay sender(this);
    Net_ST::I().Call_PrivateValSet(sender, "nick", nick);
    const QueueObj reply = co_await Net_ST::I().Receive_Coroutine(sender);
    if (reply.Failed()) {
        reply.LogFailure("Check_PrivateVal_FOR_TEST");
        if (const char* complaint = NickNameChecker::RefusalOf(reply.m_netType)) AskForNickname(complaint, true);
        co_return;
    }

    STD::I().m_myNick = nick;
    SaveOffNick(nick);
    if (device::Phone::Current().isDevelopmentBuild) STM::I().ShowToast("Call_NickChange, { nick : " + nick);
    Log::Info("변경한 닉네임 : {}", nick);
    RankingPopup();
}

void PopupParent::SaveOffNick(const std::string& nick) {
    Start(Net_ST::I().OFF_Load({{"nick", nick}}, [](const PrivateValues& values) { LogValues("[SET]", values); }));
}

}  // namespace zq
