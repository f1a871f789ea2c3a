/*
 * Carries each request from Send to its answer. Send queues a record, Get_Send_Msg transmits the
 * head but leaves it queued, and Receive_Parse takes it off when text arrives, so replies are
 * matched to requests by order alone. Each outcome is then sorted into error, refusal or answer,
 * and Receive_Copy tells the sender and keeps the record for routines that poll by sender. Login
 * replies also steer the pause after a busy server and the automatic login that follows a
 * reconnect.
 */
#include <algorithm>
#include <array>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "device/Phone.h"
#include "device/storage/Preferences.h"
#include "engine/scene/Time.h"
#include "game/frame/G.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/net/NetSocket.h"
#include "game/net/Net_ST.h"
#include "game/platform/Device.h"

namespace zq {
namespace {

constexpr const char* kSocketObject = "Net Socket";

// Beyond this number the oldest kept reply is dropped, whether or not a routine was going to
// collect it.
constexpr std::size_t kKeptReplies = 10;
constexpr int kReplyPolls = 51;

// A server code of 5 becomes the MSG_TYPE with value 1005.
constexpr int kFirstServerCode = 1000;

/// The languages whose code is that of their locale.
constexpr auto kLanguages =
    std::to_array<std::string_view>({"ko", "pt", "es", "de", "ru", "ar", "fr", "id", "it", "ja", "vi", "th", "af",
                                     "eu", "be", "bg", "ca", "cs", "da", "nl", "et", "fo", "fi", "el", "he", "is",
                                     "lv", "lt", "no", "pl", "ro", "hr", "sk", "sl", "sv", "tr", "uk", "hu", "en"});

// Chinese is split by locale, so "zh-HK" gives "zh_tw" and "zh-CN" gives "zh_cn". Some close
// languages share a code, and whatever is not in the list falls back to English.
std::string SystemLanguageCode() {
    const device::Phone& phone = device::Phone::Current();
    const std::string language = phone.Language();
    if (language == "zh") {
        const auto names = [&](std::string_view tag) { return Contains(phone.locale, tag); };
        return std::ranges::any_of(std::array{"TW", "HK", "MO", "Hant"}, names) ? "zh_tw" : "zh_cn";
    }
    if (language == "nb" || language == "nn") return "no";
    if (language == "sr" || language == "bs") return "hr";
    return std::ranges::count(kLanguages, language) > 0 ? language : "en";
}

bool IsLogin(MSG_TYPE type) {
    return type == MSG_TYPE::LOGIN || type == MSG_TYPE::LOGIN_SOCIAL || type == MSG_TYPE::LOGIN_LOSTPASS;
}

bool IsNotice(MSG_TYPE type) {
    return type == MSG_TYPE::NOTICE_1 || type == MSG_TYPE::NOTICE_2;
}

bool IsInventory(MSG_TYPE type) {
    // Depends on the order of the enumeration: a new inventory type must stand between these two
    // to be handled as one.
    return type >= MSG_TYPE::INVEN_DB && type <= MSG_TYPE::INVEN_DEL;
}

std::string VersionField() {
    const bool isIos = device::Phone::Current().platform == device::Platform::Ios;
    return fmt::format("|ver_{}:{}", isIos ? "ios" : "and", G::BuildSettings().ApkVersion());
}

std::string NoticeKey(std::string_view stem, MSG_TYPE notice) {
    return fmt::format("{}{}", stem, notice == MSG_TYPE::NOTICE_1 ? 1 : 2);
}

std::string StoredNotice(MSG_TYPE notice) {
    // A notice that was never stored reads as a single space.
    return Net_ST::I().LOADTEXT(NoticeKey("NOTICE_TEXT", notice), " ");
}

std::string PublicValueKey(const std::string& name) {
    return "PUBLIC_VALUE_" + name;
}

MSG_TYPE ReadServerCode(MSG_paser& reply) {
    // Takes one field, so the rest of the reply is left for the sender to read.
    return static_cast<MSG_TYPE>(SaturatingAdd(kFirstServerCode, ParseInt(reply.NextToken())));
}

}  // namespace

Net_ST& Net_ST::I() {
    static Net_ST instance;
    return instance;
}

std::vector<std::string_view> Net_ST::LanguageCodes() {
    std::vector<std::string_view> codes = {"zh_cn", "zh_tw"};
    codes.insert(codes.end(), kLanguages.begin(), kLanguages.end());
    return codes;
}

Net_ST::Net_ST() {
    ForgetBalances();
    Device::LogStartupTime("NetST.InitStart");
    m_LANG = ToLower(LOADTEXT("SELECT_LANG"));
    m_FLAG = ToLower(LOADTEXT("SELECT_FLAG", "none"));
    // The language that the player chose wins; the device's is used only when none is stored.
    if (m_LANG.empty()) m_LANG = SystemLanguageCode();

    const Ref<SceneObject> found = SceneObject::Find(kSocketObject);
    // An existing transport is reused, so that there are not two sockets for one client.
    m_netSocket = found ? found->Get<NetSocket>() : SceneObject::Create(kSocketObject)->Add<NetSocket>();
    Device::LogStartupTime("NetST.InitEnd");
}

// Only queues the request. While disconnected, notices and public values are answered from
// storage, and anything else starts a connection and waits in the queue.
void Net_ST::Send(const NetSender& sender, MSG_TYPE type, std::string text) {
    if (Get_State() == SOCKET_STATE::DISCONNECT) {
        if (AnswerOffline(sender, type, text)) return;
        Connect();
    }
    if (IsLogin(type)) {
        // Copied before the version field is added, so the automatic login made from it later
        // carries only its own mark.
        m_login_msg = text;
        text += VersionField();
    }
    m_msgQueue.push_back(
        std::make_shared<QueueObj>(QueueObj{.m_sender = sender, .m_netType = type, .m_msg_send = std::move(text)}));
    m_last_sender = sender;
}

bool Net_ST::AnswerOffline(const NetSender& sender, MSG_TYPE type, std::string_view text) {
    QueueObj answer{.m_sender = sender};
    if (IsNotice(type)) {
        answer.m_msg_receive.SetText(StoredNotice(type));
    } else if (type == MSG_TYPE::PUBLIC_VALUE) {
        MSG_paser request(text);
        // The name is the third field: "a|b|event" asks for "event".
        request.Skip(2);
        answer.m_msg_receive.SetText(LOADTEXT(PublicValueKey(request.NextToken())));
    } else {
        return false;
    }
    // Takes the same way as a server reply, so a waiting routine finds it as well as the sender.
    Receive_Copy(type, std::make_shared<QueueObj>(std::move(answer)));
    return true;
}

// The head stays queued until its reply comes, so a second call before then would send the same
// record again.
void Net_ST::Get_Send_Msg() {
    if (m_isAutomaticLoginOwed) {
        // Without its login, the session would be refused all that the queue holds, and reconnect after each refusal.
        if (IsLoginPaused()) return;
        m_isAutomaticLoginOwed = false;
        QueueAutomaticLogin();
    }
    if (m_msgQueue.empty()) return;
    PrepareHead();
    // Whatever the server takes from here on, the device must already hold all that the client knew before, even if
    // the game is stopped before the end of this frame.
    device::Preferences::Current().Commit();
    m_netSocket->Send(m_msgQueue.front()->m_msg_send);
}

// "ERR" ends in a logout or a fresh connection, while "MSG" refuses one request and, except for a
// duplicate login, keeps the session. Any other reply must pass the chunk check before its content
// is used. Exceptions stop here, with the record already off the queue.
void Net_ST::Receive_Parse(std::string_view text) {
    try {
        const Record record = TakeHead();
        record->m_msg_receive.SetText(text);
        const std::string command = record->m_msg_receive.NextToken();
        if (command == "ERR") {
            ReceiveError(record);
        } else if (command == "MSG") {
            ReceiveRefusal(record);
        } else if (m_netSocket->IsTrueChunk(record->m_msg_receive)) {
            ReceiveAnswer(record, command);
        } else {
            NoteBalanceChange(*record);
            record->IsError = QueueObj::ERR_TYPE::ERR;
            Receive_Copy(MSG_TYPE::SERVER_MSG_BAD_CHUNK, record);
            Receive_Copy(MSG_TYPE::DETECT_HACKING, record);
        }
    } catch (const std::exception& failure) {
        Log::Warning("Receive_Parse : {}", failure.what());
    }
}

Net_ST::Record Net_ST::TakeHead() {
    if (m_msgQueue.empty()) {
        Log::Error("Net_ST.Receive_Parse : 메세지큐에 발신 Obj 가 하나도 남아있지 않습니다. 뭔가 잘못된듯함...");
        // An empty record lets the handlers run without a request; an ordinary answer then fails
        // the command comparison and is only logged.
        return std::make_shared<QueueObj>();
    }
    Record head = std::move(m_msgQueue.front());
    m_msgQueue.pop_front();
    return head;
}

void Net_ST::ReceiveError(const Record& record) {
    const MSG_TYPE code = ReadServerCode(record->m_msg_receive);
    // Has to be read before Receive_Copy, which overwrites the type that marks an automatic login.
    const bool wasAutomaticLogin = IsAutomaticLogin(*record);
    NoteLoginReply(*record, code);
    NoteBalanceChange(*record);
    record->IsError = QueueObj::ERR_TYPE::ERR;
    Receive_Copy(code, record);
    // The sender hears both events, but they share one record, so a routine that polls afterwards
    // sees CONNECT_BREAK and not the code.
    Receive_Copy(MSG_TYPE::CONNECT_BREAK, record);

    // Leaves before the reconnect below, which would otherwise open a new session for an account
    // in use elsewhere.
    if (code == MSG_TYPE::SERVER_MSG_DUPLICATE_LOGIN) return Call_Logout(nullptr);
    if (wasAutomaticLogin) {
        // It would be refused again after every reconnect, and nothing else would ever go out.
        m_Q_LoginMsg.clear();
    } else if (code == MSG_TYPE::SERVER_MSG_LOGIN_FIRST) {
        // The saved login goes first on the new connection, so the requests behind it find a
        // session that is logged in.
        OFF_Set_Quick_Login();
    }
    m_netSocket->CloseSocket();
    m_netSocket->Connect();
}

void Net_ST::ReceiveRefusal(const Record& record) {
    const MSG_TYPE code = ReadServerCode(record->m_msg_receive);
    if (code == MSG_TYPE::SERVER_MSG_DUPLICATE_LOGIN) {
        m_alert_receiver.Tell(code, record->m_msg_receive.Text());
        return Call_Logout(nullptr);
    }
    NoteLoginReply(*record, code);
    // An upload that was refused the one time it went out was not taken.
    ForgetUploadInDoubt(record);
    record->IsError = QueueObj::ERR_TYPE::MSG;
    Receive_Copy(code, record);
}

// Updates the client's own state first and then delivers, so a sender that reads balances or
// stored texts from its handler sees the new ones. Several branches also replace the reply's text
// with what the sender should get.
void Net_ST::ReceiveAnswer(const Record& record, std::string_view command) {
    if (const std::string_view sent = CommandWord(record->m_msg_send); command != sent) {
        return Log::Error(
            "Net_ST.Receive_Parse : 메세지큐의 발송과 수신 타입이 다름, 서버로직 버그가 "
            "의심됩니다!!!\r\n발신:{}\r\n수신:{}",
            sent, command);
    }

    const MSG_TYPE type = record->m_netType;
    MSG_paser& reply = record->m_msg_receive;
    // An answer passes its own type as the code, which is not the busy code, so a successful login
    // also ends the pause.
    NoteLoginReply(*record, type);
    if (IsNotice(type)) {
        if (command != "pv") return;
        ReadNotice(type, reply);
    } else if (type == MSG_TYPE::PUBLIC_VALUE) {
        // The name is read from a copy, so the reply that goes to the sender is still at its first
        // field.
        SAVETEXT(PublicValueKey(MSG_paser(reply).NextToken()), reply.GetText());
    } else if (IsLogin(type)) {
        ReadLogin(reply);
    } else if (IsInventory(type)) {
        const std::optional<std::string> outcome = ReadInventoryReply(reply);
        // The price table could not be read, so there is no result to deliver.
        if (!outcome) return;
        reply.SetText(*outcome);
    } else if (type == MSG_TYPE::VALUE_SET || type == MSG_TYPE::VALUE_SET_HUSH) {
        ConfirmUpload(*record);
    } else if (type == MSG_TYPE::VALUE_GET) {
        TakeFetchedFigures(*record);
    } else {
        NoteBalanceChange(*record);
    }
    Receive_Copy(type, record);
}

void Net_ST::ReadNotice(MSG_TYPE type, MSG_paser& reply) {
    const std::string text = reply.NextToken();
    const std::string version = reply.NextToken();
    // The text is stored only when its version differs, and the sender gets the stored notice
    // either way.
    if (!text.empty() && version != LOADTEXT(NoticeKey("NOTICE_VER", type))) {
        SAVETEXT(NoticeKey("NOTICE_VER", type), version);
        SAVETEXT(NoticeKey("NOTICE_TEXT", type), text);
    }
    reply.SetText(StoredNotice(type));
}

// Works on a copy of the reply, so the sender can still read it from the id onward.
void Net_ST::ReadLogin(MSG_paser reply) {
    m_Q_LoginMsg = m_login_msg;
    SAVETEXT("Q_LOGIN_MSG", m_Q_LoginMsg);

    m_LoginId = reply.NextToken();
    // After the id, five fields are passed over and the next three are the balances. The braces
    // below matter: they make the three NextToken calls run from left to right, which plain
    // function arguments would not guarantee.
    reply.Skip(5);
    // No inventory follows the balances here.
    MSG_paser balances(Join(std::array{reply.NextToken(), reply.NextToken(), reply.NextToken()}, "|"));
    ReadBalances(balances, Unsent::Holds, "login");
}

void Net_ST::NoteLoginReply(const QueueObj& record, MSG_TYPE code) {
    if (!IsLogin(record.m_netType) && !IsAutomaticLogin(record)) return;
    // Any verdict but busy, even a refusal, shows that logins are being judged again.
    if (code != MSG_TYPE::SERVER_MSG_SERVER_BUSY) {
        m_loginPausedUntil.reset();
        m_isBusyNoticeOwed = false;
        return;
    }
    Log::Warning("The server could not judge a login now: it is tried again in {} s", kBusyPauseSeconds);
    // Must be tested before the pause is set on the next line. In a run of busy replies only the
    // first finds no pause, so the player is owed one notice and not one for each try.
    m_isBusyNoticeOwed |= !m_loginPausedUntil;
    m_loginPausedUntil = Time::Unscaled() + kBusyPauseSeconds;
    m_isAutomaticLoginOwed |= IsAutomaticLogin(record);
}

// Includes a login that was sent but not yet answered, since it is still at the head of the queue.
bool Net_ST::IsLoginQueued() const {
    return std::ranges::any_of(
        m_msgQueue, [](const Record& record) { return IsLogin(record->m_netType) || IsAutomaticLogin(*record); });
}

void Net_ST::Receive_Copy(MSG_TYPE type, const Record& record) {
    record->m_netType = type;
    record->m_sender.Tell(type, record->m_msg_receive);
    // The newest goes in front, so a search by sender finds the latest reply first.
    m_coroutineQueue.push_front(record);
    if (m_coroutineQueue.size() > kKeptReplies) m_coroutineQueue.pop_back();
}

PendingReply Net_ST::Receive_Coroutine(const NetSender& sender) {
    return AwaitReply(sender, kReplyPolls);
}

PendingReply Net_ST::AwaitReply(const NetSender& sender, int polls) {
    // On the heap because the routine keeps a reference to it: the pointer can be moved to the
    // caller while the object stays where it is.
    auto result = std::make_unique<QueueObj>(QueueObj{.m_sender = sender});
    Routine wait = PollForReply(*result, polls);
    return {std::move(result), std::move(wait)};
}

// Looks before it waits, so a reply that is already kept is returned without delay. With 51 polls
// there are 51 looks, each miss followed by one pause, and then the result is marked as timed out.
Routine Net_ST::PollForReply(QueueObj& result, int polls) {
    for (; polls > 0; --polls) {
        const auto kept = std::ranges::find(m_coroutineQueue, result.m_sender, &QueueObj::m_sender);
        if (kept != m_coroutineQueue.end()) {
            // A copy, since erasing moves the very element that a reference would name.
            const Record found = *kept;  // NOLINT(performance-unnecessary-copy-initialization)
            // Compares pointers, so a record that was kept twice, as after an error, is removed
            // completely and cannot answer the sender's next wait.
            std::erase(m_coroutineQueue, found);
            result = *found;
            co_return;
        }
        co_await WaitForUnscaledSeconds(kPollSeconds);
    }
    result.IsError = QueueObj::ERR_TYPE::ERR;
    result.m_netType = MSG_TYPE::SOCKET_TIMEOUT;
}

// Call it before a new request, as NetworkObject does, or a late reply to an earlier one could be
// taken for the new answer. A null sender clears the replies of all senders.
void Net_ST::Clear_Coroutine(const NetSender& sender) {
    std::erase_if(m_coroutineQueue,
                  [&](const Record& record) { return sender == nullptr || record->m_sender == sender; });
}

}  // namespace zq
