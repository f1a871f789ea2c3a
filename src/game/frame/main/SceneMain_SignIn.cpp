/*
 * Takes the player from the start of the main scene to a logged-in account, or lets them play on
 * without one. The checks hand over to one another mostly by setting the scene's state:
 * Check_Login_Social and LogInSocially deal with social accounts, Check_Login with the rest, and
 * Check_Join makes an account where there is none. Check_Social then links a platform account that
 * differs from the stored one, or switches to it when the server says it is taken. When the server
 * cannot judge a login, the state becomes READY_TOUCH, and StepOwedLogin starts the checks again
 * later.
 */
#include "game/frame/main/SceneMain.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "device/Phone.h"
#include "game/frame/G.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/frame/main/MainAnswers.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/net/NetSocket.h"
#include "game/net/Net_ST.h"
#include "game/platform/PlatformManager.h"
#include "game/platform/signin/IAuthBase.h"
#include "game/platform/signin/SignInToken.h"
#include "game/player/NickNameChecker.h"

namespace zq {
namespace {

using namespace main_answers;
using enum SceneMain::UI_STATE;

bool RunsOn(device::Platform platform) {
    return device::Phone::Current().platform == platform;
}

// Applies to Android alone. A stored text that is no bool counts as not signed out.
bool HasSignedOutOfGoogle() {
    return RunsOn(device::Platform::Android) &&
           TryParseBool(Net_ST::I().LOADTEXT("google_logout_user")).value_or(false);
}

bool HasGuestAccount() {
    return !Net_ST::I().LOADTEXT("LOGIN_UID").empty();
}

}  // namespace

// A stored social account comes first, then a guest account, and only then is the platform asked.
// A player who signed out of Google is not asked to sign in again.
Routine SceneMain::Check_Login_Social() {
    if (Net_ST::I().IsLoginPaused()) co_return LogInAfterPause();
    SocialAccount account = SocialAccount::Stored();
    if (account.type.empty()) {
        if (HasGuestAccount()) {
            Log::Warning(
                "Check_Login_Social 진행중에 소셜이 빈값이라 조인하려했지만 게스트계정이발견되어 로그인으로 이동");
            co_return SetState(CHECK_LOGIN);
        }
        if (HasSignedOutOfGoogle()) co_return SetState(CHECK_OTHRTGAME);
        co_await ReadPlatformAccount(account);
        account.Store();
    }
    // Still empty when the platform had no signed-in account to offer; the ordinary login then
    // takes over.
    if (account.type.empty()) co_return SetState(CHECK_LOGIN);
    co_await LogInSocially(account);
}

// The reply leads to one of four ends: accepted, unknown to the server, server busy, or any other
// failure, which closes with a restart box.
Routine SceneMain::LogInSocially(SocialAccount account) {
    const auto token = std::make_shared<std::string>();
    const auto isUnanswered = std::make_shared<bool>(false);
    co_await FetchSignInToken(account.type, token, isUnanswered);
    // Unlike an answer that is no token, which the server refuses, this says nothing of the account.
    if (*isUnanswered) co_return PlayOfflineForNow();

    Net_ST& net = Net_ST::I();
    ScriptNet sender;
    net.Call_SocialLogin(sender, account.type, account.id, *token, Net_ST::PushType());
    QueueObj reply = co_await net.Receive_Coroutine(sender);
    MSG_paser& fields = reply.m_msg_receive;

    if (!reply.Failed()) {
        Log::Info("로그인 - {}", fields.GetText());
        Net_ST::TakeNickAndMail(fields);
        co_await ClaimCarriedNick();
        SetState(CHECK_OTHRTGAME);
    } else if (reply.m_netType == MSG_TYPE::SERVER_MSG_NOT_FOUND_ID) {
        if (BuildSettings::IsTestBuild()) {
            STM::I().ShowToast("네트워크 에러 Check_Login  - 소셜정보가 있지만 서버에는 없으므로 소셜정보를지운다");
        }
        // Cleared before Check_Login, so that the unknown account is not tried again at the next
        // start. If there is no guest account either and QUICK_LOGIN fails, Check_Login moves on
        // to CHECK_JOIN and a new account is made.
        net.SAVETEXT("SOCIAL_TYPE", "");
        net.SAVETEXT("SOCIAL_ID", "");
        // A guest account that the server still knows keeps what it holds, or the progress would count twice.
        if (!HasGuestAccount()) net.OfferProgressToNextAccount();
        co_await Check_Login();
    } else if (reply.m_netType == MSG_TYPE::SERVER_MSG_SERVER_BUSY) {
        reply.LogFailure("Check_Login_2");
        LogInAfterPause();
    } else {
        reply.LogFailure("Check_Login_2");
        STM::I().Default_Event(this, m_PopupParent, reply.m_netType, fields);
        STM::I().PopupOk(this, m_PopupParent, "소셜 로그인 실패", "게임을 재시작 합니다.", kMethod, kRestart);
    }
}

// Unlike LogInAfterPause, this marks the sign-in as owed and goes offline for a set number of
// minutes.
void SceneMain::PlayOfflineForNow() {
    Log::Warning("No sign-in token could be had: playing offline until the server can be reached");
    m_isSignInOwed = true;
    Net_ST::I().SetDisConnect(NetSocket::kMinutesOfflineAfterFailure);
    SetState(READY_TOUCH);
}

void SceneMain::LogInAfterPause() {
    Log::Info("Playing on until the server can judge the login");
    SetState(READY_TOUCH);
}

// Goes back to the social check only when a login is owed, the connection is up, and the login is
// neither done, paused nor queued.
void SceneMain::StepOwedLogin() {
    Net_ST& net = Net_ST::I();
    if (!IsReady()) return;
    // Once the player plays on, and not over the checks, which would wait for it; one at a time.
    MSG_paser none;
    // At most one notice is shown per call: when the busy one is taken, the other is left for a
    // later call.
    if (net.TakeBusyNotice()) {
        STM::I().Default_Event(this, m_PopupParent, MSG_TYPE::SERVER_MSG_SERVER_BUSY, none);
    } else if (net.TakeFullNotice()) {
        STM::I().Default_Event(this, m_PopupParent, MSG_TYPE::SERVER_MSG_SERVER_FULL, none);
    }
    // A refusal may also come to a login whose wait has given up, or to one made in another scene.
    if (!net.IsLoginOwed() || net.IsLoggedIn() || net.IsLoginPaused() || net.IsLoginQueued() || !net.IsConnect()) {
        return;
    }
    SetState(CHECK_LOGIN_SOCIAL);
}

// Joining does not log in by itself, so success leads to CHECK_LOGIN. The lambda holds `this`, so
// the scene must outlive the request.
Routine SceneMain::Check_Join() {
    return Net_ST::I().QUICK_JOIN(
        [this](const Net_Result& join) { SetState(join.IsSuccess ? CHECK_LOGIN : READY_TOUCH); });
}

Routine SceneMain::Check_Login() {
    bool isLoggedIn = false;
    co_await Net_ST::I().QUICK_LOGIN([&](const Net_Result& login) { isLoggedIn = login.IsSuccess; });
    // Tested before the guest account, because a paused login says nothing about whether the
    // account is good.
    if (!isLoggedIn && Net_ST::I().IsLoginPaused()) co_return LogInAfterPause();
    // Joining would replace an account that has merely failed to log in.
    if (!isLoggedIn) co_return SetState(HasGuestAccount() ? READY_TOUCH : CHECK_JOIN);

    co_await Net_ST::I().OFF_Load();
    co_await ClaimCarriedNick();
    SetState(CHECK_SOCIAL);
}

// Sends the server a nickname kept from earlier. A player who already has one keeps it, and the
// claim is dropped.
Routine SceneMain::ClaimCarriedNick() {
    Net_ST& net = Net_ST::I();
    // One stored before the server took the marks of direction out.
    const std::string nick = WithoutDirectionMarks(net.NickToClaim());
    if (nick.empty()) co_return;
    if (!STD::I().m_myNick.empty()) {
        net.OweNickToClaim("");
        co_return;
    }

    ScriptNet sender;
    net.Call_PrivateValSet(sender, "nick", nick);
    QueueObj reply = co_await net.Receive_Coroutine(sender);
    // Without the server's word the claim waits for the next login.
    const bool isJudged = !reply.Failed() || reply.IsError == QueueObj::ERR_TYPE::MSG;
    // Cleared after a success and after a refusal alike, so a refused name is not sent again at
    // the next login.
    if (isJudged) net.OweNickToClaim("");
    // Tested before the general failure, so that a refused name brings up the prompt with its
    // reason and not just a log line.
    if (const char* complaint = NickNameChecker::RefusalOf(reply.m_netType)) {
        Log::Info("The nickname {} is not for this server: {}", nick, ToString(reply.m_netType));
        AskForNickname(complaint, true);
    } else if (reply.Failed()) {
        reply.LogFailure("ClaimCarriedNick");
    } else {
        // Taken over locally only after the server has accepted it. The OFF_Load is started
        // without being awaited, so the login goes on at once.
        STD::I().m_myNick = nick;
        Start(net.OFF_Load({{"nick", nick}}));
    }
}

Routine SceneMain::Check_Social() {
    const SocialAccount stored = SocialAccount::Stored();
    SocialAccount account = stored;
    if (!HasSignedOutOfGoogle()) co_await ReadPlatformAccount(account);
    // An unchanged id means there is nothing to link: the platform gave no account, it was not
    // asked, or it gave the stored one.
    if (account.id == stored.id) co_return SetState(CHECK_OTHRTGAME);

    const auto token = std::make_shared<std::string>();
    co_await FetchSignInToken(account.type, token);
    ScriptNet sender;
    Net_ST::I().Call_SocialLink(sender, account.type, account.id, *token, false);
    QueueObj reply = co_await Net_ST::I().Receive_Coroutine(sender);
    if (reply.m_netType == MSG_TYPE::SERVER_MSG_ALREADY_USE_VAL) co_return co_await SwitchAccount(account);

    if (reply.Failed()) {
        reply.LogFailure("Check_Social");
        STM::I().Default_Event(this, m_PopupParent, reply.m_netType, reply.m_msg_receive);
    } else if (const std::string verdict = reply.m_msg_receive.NextToken(); verdict == "ok") {
        // Stored only on "ok". Otherwise the ids still differ the next time this runs, and the
        // link is tried again.
        account.Store();
    } else {
        Log::Info("소셜 연결 실패:{}", verdict);
    }
    SetState(CHECK_OTHRTGAME);
}

// Nothing local is reset until the server has confirmed the logout. If that fails, the player
// stays on the current account and the checks go on.
Routine SceneMain::SwitchAccount(SocialAccount account) {
    Net_ST& net = Net_ST::I();
    ScriptNet sender;
    net.Call_Logout(sender);
    const QueueObj reply = co_await net.Receive_Coroutine(sender);
    if (reply.Failed()) co_return SetState(CHECK_OTHRTGAME);

    net.ACCOUNT_Init();
    STD::I().SetPLAYING_STAGE("0");
    ShowLastTurn();
    net.Call_Logout(this);
    // Comes after the old account has been reset and before kLogInSocially is raised, since
    // Check_Login_Social reads the account from the store.
    account.Store();
    CallBack(kLogInSocially);
}

// Changes `account` only when the platform reports a different id. The reference is held across
// waits, so the caller must keep the object alive until the routine ends; both callers here await
// it directly.
Routine SceneMain::ReadPlatformAccount(SocialAccount& account) {
    if (RunsOn(device::Platform::Other)) co_return;
    const bool isIos = RunsOn(device::Platform::Ios);
    const ServiceType service = isIos ? ServiceType::GameCenter : ServiceType::Google;
    if (!G::Platform().IsAuth(service)) {
        co_await ProcessStartAuth(service, [isIos](const AuthResult& result) {
            Log::Info("{} 로그인:{}", isIos ? "게임센터" : "구글", result.IsSuccess);
        });
    }
    // Asked again because the outcome of the sign-in above was only logged.
    if (!G::Platform().IsAuth(service)) co_return;

    const auto profile = std::make_shared<SocialInfo>();
    co_await G::Platform().ProcessGetSocialInfo(service, profile);
    if (profile->Id != account.id) account = {isIos ? "gamecenter" : "google", profile->Id};
}

// The action may be empty. It runs before this routine ends, so a caller that awaits the routine
// may capture its own locals by reference.
Routine SceneMain::ProcessStartAuth(ServiceType serviceType, std::function<void(const AuthResult&)> completeAction) {
    const auto result = std::make_shared<AuthResult>();
    co_await G::Platform().ProcessAuth(serviceType, result);
    if (completeAction) completeAction(*result);
}

}  // namespace zq
