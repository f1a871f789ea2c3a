/*
 * Registers a guest account for the device and logs in to it later. Joining asks the server for a
 * fresh id, waits for the install referrer, sends both with a hashed password, and stores the id
 * and the password once the server accepts. Logging in starts from that stored id and gives up
 * without a request where there is none. Both routines suspend until the reply to their ScriptNet
 * arrives, and report the outcome through the completion callback.
 */
#include "game/frame/G.h"

#include "base/Log.h"
#include "device/Phone.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/net/Net_ST.h"
#include "game/platform/AndroidNativeObject.h"

namespace zq {
namespace {

constexpr std::string_view kIdKey = "LOGIN_UID";
constexpr std::string_view kPasswordKey = "LOGIN_PASS";
/// The public value that is a fresh account id each time.
constexpr std::string_view kFreshName = "my_name";

using Completion = std::function<void(const Net_Result&)>;

void Finish(const Completion& completeAction, bool isSuccess) {
    if (completeAction) completeAction({.IsSuccess = isSuccess});
}

std::string HashText(std::string_view text) {
    return std::to_string(Net_ST::GetHash(text));
}

/// Only its hash is ever sent.
std::string DevicePassword() {
    // With nothing saved, the password follows from the device's unique id and not from chance, so
    // a repeated join comes to the same one.
    const std::string saved = Net_ST::I().LOADTEXT(kPasswordKey);
    return saved.empty() ? HashText(device::Phone::Current().uniqueId) : saved;
}

// Returns one of the views it was given, so the arguments must outlive the result; the callers
// pass literals.
std::string_view ByPlatform(std::string_view ios, std::string_view android, std::string_view other) {
    const device::Platform platform = device::Phone::Current().platform;
    if (platform == device::Platform::Ios) return ios;
    return platform == device::Platform::Android ? android : other;
}

void ShowReferrer(std::string_view referrer) {
    const std::string line = fmt::format("-----===== [리퍼러 값:{}] =====-----", referrer);
    if (BuildSettings::IsTestBuild()) {
        STM::I().ShowToast(line);
    } else {
        Log::Write(Log::Level::Info, line);
    }
}

}  // namespace

std::string_view Net_ST::PushType() {
    return ByPlatform("ios_free", "android_free", "pc_web");
}

Routine Net_ST::QUICK_JOIN(Completion completeAction) {
    // Read once, so that the password hashed for the join is the very one stored after it;
    // QUICK_LOGIN hashes the stored text again and sends the same hash.
    const std::string password = DevicePassword();
    ScriptNet sender;

    Call_PublicValue(sender, kFreshName);
    QueueObj reply = co_await Receive_Coroutine(sender);
    if (reply.Failed()) {
        reply.LogFailure("Check_Join_1");
        co_return Finish(completeAction, false);
    }
    if (reply.m_msg_receive.NextToken() != kFreshName) Log::Error("네트워크 에러 my_name: 원하지않는값 전달");
    // Reading moves through the reply, so the name has to be consumed first: my_name followed by
    // 1234 gives the id 1234.
    const std::string id = reply.m_msg_receive.NextToken();

    Log::Info("회원가입:리퍼러 스트링 받아오기");
    // Shared, because the answer may come after this routine has died.
    const auto referrer = std::make_shared<std::string>();
    co_await G::AndroidNativeObject().ProcessRequestInstallReferrerString(
        [referrer](const std::string& text) { *referrer = text; });
    ShowReferrer(*referrer);

    Call_Join(sender, id, HashText(password), "", "", ByPlatform("apple", "google", "pc"), CPC(*referrer));
    reply = co_await Receive_Coroutine(sender);
    // The exchange runs only for a full server and yields the old flag, so the notice becomes owed
    // the first time and not again while the flag stays set.
    if (reply.m_netType == MSG_TYPE::SERVER_MSG_SERVER_FULL && !std::exchange(m_wasFullNoticeOwed, true)) {
        m_isFullNoticeOwed = true;
    }
    if (reply.Failed()) {
        reply.LogFailure("Check_Join_2");
    } else {
        SAVETEXT(kIdKey, reply.m_msg_receive.NextToken());
        SAVETEXT(kPasswordKey, password);
    }
    Finish(completeAction, !reply.Failed());
}

Routine Net_ST::QUICK_LOGIN(Completion completeAction) {
    const std::string id = LOADTEXT(kIdKey);
    if (id.empty()) {
        Log::Warning("로그인 아이디 없음!! Check_Login_1: []");
        co_return Finish(completeAction, false);
    }

    if (IsLoginPaused()) {
        Log::Info("Check_Login_1: the server was busy, and is asked again after its pause");
        co_return Finish(completeAction, false);
    }

    ScriptNet sender;
    Call_Login(sender, id, HashText(DevicePassword()), PushType());
    QueueObj reply = co_await Receive_Coroutine(sender);
    // Only this answer drops the stored account. After other failures the id stays, and the login
    // can be tried again.
    if (reply.m_netType == MSG_TYPE::SERVER_MSG_NOT_FOUND_ID) {
        SAVETEXT(kIdKey, "");
        SAVETEXT(kPasswordKey, "");
        // Stored in the same frame as the forgotten account, so that a kill cannot part the two.
        OfferProgressToNextAccount();
    }
    if (reply.Failed()) {
        reply.LogFailure("Check_Login_2");
    } else {
        TakeNickAndMail(reply.m_msg_receive);
    }
    Finish(completeAction, !reply.Failed());
}

// Reads by position from the first unread field: the nick is the 5th and the new mail the 12th,
// since 4 + 1 + 6 fields come before it.
void Net_ST::TakeNickAndMail(MSG_paser& reply) {
    reply.Skip(4);
    STD::I().m_myNick = reply.NextToken();
    reply.Skip(6);
    STD::I().m_myNewMail = reply.NextToken();
}

}  // namespace zq
