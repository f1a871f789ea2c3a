#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "engine/scene/Ref.h"
#include "game/net/ScriptNet.h"
#include "game/net/records/Inventory.h"
#include "game/net/records/NetBattle.h"
#include "game/net/records/PrivateValues.h"
#include "game/net/records/QueueObj.h"

namespace zq {

class NetSocket;
class Texture;

/// How a join or a login ended.
struct Net_Result {
    bool IsSuccess = false;
    std::string Token;
};

/// The game-server client: made on first use, kept for the process, main thread only.
///
/// Requests wait in a queue, of which only the head is ever on the wire. A reply goes to the `Event` of its sender, and
/// is kept for a while for a routine that waits for it:
///
///     ScriptNet sender;
///     Net_ST::I().Call_PublicValue(sender, "banner_time");
///     QueueObj reply = co_await Net_ST::I().Receive_Coroutine(sender);
///     if (reply.Failed()) co_return reply.LogFailure("BannerTime");
///
/// The sources are in `client/`, one for each section below.
class Net_ST {
public:
    using QueueObj = zq::QueueObj;
    /// Written into a request as it stands, unless its builder says that it is quoted.
    using Text = std::string_view;

    static Net_ST& I();
    Net_ST(const Net_ST&) = delete;
    Net_ST& operator=(const Net_ST&) = delete;

    const std::string& LoginId() const { return m_LoginId; }
    bool IsLoggedIn() const { return !m_Q_LoginMsg.empty(); }
    /// Every code that a system language can give `m_LANG`.
    static std::vector<std::string_view> LanguageCodes();
    NetBattle& PVP_INFO() { return m_netBattle; }

    /// Such as "en" or "zh_cn".
    std::string m_LANG;
    /// The country's code, or "none" until the player has chosen one.
    std::string m_FLAG;
    /// Downloaded event pictures by address.
    std::map<std::string, std::shared_ptr<const Texture>> eventImage;

    // ---- Stored texts: scrambled, bound to this device, and wiped with the account.

    /// `fallback` when the key is missing or its value was edited or copied from another device.
    std::string LOADTEXT(std::string_view key, std::string_view fallback = {}) const;
    void SAVETEXT(std::string_view key, std::string_view value);
    /// Forgets the player, in the store and in memory. The accepted terms and the dismissed banners stay.
    void ACCOUNT_Init();
    static int GetHash(std::string_view text);
    /// Its own inverse.
    static std::string ScrambleText(std::string_view text);
    /// The keys of all stored texts, as they were saved.
    std::vector<std::string> StoredKeys() const;

    // ---- The road of a request.

    /// Waits about five seconds for the reply to that sender, and otherwise answers `SOCKET_TIMEOUT`.
    PendingReply Receive_Coroutine(const NetSender& sender);
    /// Forgets the kept replies to that sender; with `nullptr`, all of them.
    void Clear_Coroutine(const NetSender& sender);

    // ---- The connection and its pushes.

    /// Outside any offline window, with a network and a socket, even one that has not been greeted yet.
    bool IsConnect() const;
    SOCKET_STATE Get_State() const;
    /// Blocks until the attempt has ended. A given sender hears what becomes of it.
    void Connect(bool isReconnect = false, const NetSender& sender = {});
    /// Says goodbye and closes the socket.
    void Exit();
    /// Stays offline for that long from now, in place of any earlier window; -1 means for ever.
    void SetDisConnect(float minutes);
    /// Takes up the stored login again, to be repeated after each reconnect.
    void OFF_Set_Quick_Login();
    /// Whether the developer's log lines are written.
    static bool VIEW();

    // Each replaces the last of its kind. A push that has no receiver goes to the latest sender.
    void Regist_AlertForm(const NetSender& receiver) { m_alert_receiver = receiver; }
    void Regist_AlertForm_PVP(const NetSender& receiver) { m_pvp_receiver = receiver; }
    void Regist_AlertForm_CHAT(const NetSender& receiver) { m_chat_receiver = receiver; }
    void Regist_AlertWidget_CHAT(const NetSender& receiver) { m_chat_w_receiver = receiver; }

    // ---- The guest account. A completion action may be empty.

    Routine QUICK_JOIN(std::function<void(const Net_Result&)> completeAction = {});
    Routine QUICK_LOGIN(std::function<void(const Net_Result&)> completeAction = {});
    /// What a login says about this platform.
    static std::string_view PushType();
    /// Takes the nickname and the count of unread mail from the reply to a login, social or not.
    static void TakeNickAndMail(MSG_paser& reply);

    // ---- Logins that the server could not judge now. Each is tried again once `kBusyPauseSeconds` have passed since
    // the last such refusal, and no sooner, so that an owner who waits adds nothing to an attack on the account.

    static constexpr double kBusyPauseSeconds = 20;
    /// Whether a login, of any kind, must wait still: one was refused so since the last verdict on a login.
    bool IsLoginPaused() const;
    /// A login was refused so, and no verdict on one has come since. Once logged in, the client itself tries again.
    bool IsLoginOwed() const { return m_loginPausedUntil.has_value(); }
    /// Whether a login of any kind waits in the queue for its reply.
    bool IsLoginQueued() const;
    /// True once for each run of such refusals, for the one notice that the player gets.
    bool TakeBusyNotice() { return std::exchange(m_isBusyNoticeOwed, false); }
    /// True once a run, after a join that the server had no room for, for the one notice that the player gets: the
    /// game plays on offline, and joins again at the next sign-in.
    bool TakeFullNotice() { return std::exchange(m_isFullNoticeOwed, false); }

    // ---- Private values, offline first. With nothing to ask the server, these routines end in their first step.

    /// The call itself stores the values on the device; the routine then uploads all that the server still lacks.
    Routine OFF_Save(const PrivateValues& values, std::function<void()> completeAction = {}, bool isHush = false);
    /// Uploads what the server lacks, then reads the keys of `defaults`: from the server when it answers, and
    /// otherwise from the device, which also sets the nickname and the balances among them.
    Routine OFF_Load(PrivateValues defaults = {}, std::function<void(const PrivateValues&)> completeAction = {},
                     bool isHush = false);
    /// When the server no longer knows the account that the device played on: every private value that the device
    /// keeps of the player waits for its upload to the next account, and the balance among it counts as earned on
    /// nothing. The nickname, which another may hold there, waits apart, to be claimed alone.
    void OfferProgressToNextAccount();
    /// The nickname of a forgotten account, until the server has answered its claim; or an empty text.
    std::string NickToClaim() const;
    void OweNickToClaim(std::string_view nick);

    // ---- Balances and inventory, as last reported or saved.

    /// Stars.
    int INVEN_GEM = 0;
    int INVEN_GOLD = 0;
    int INVEN_HEART = 0;
    int INVEN_HEART_MAX = 0;
    int INVEN_HEART2 = 0;
    int INVEN_HEART2_MAX = 0;
    // Absent until the server has sent them.
    std::optional<Inventory> JSON_INVEN_NOW;
    std::optional<OrderedMap<int, ItemPrice>> DIC_JSON_PRICE_DB;

    // Whole seconds until the next heart, or 0. The first read after a heart is due asks for the balances.
    int INVEN_HEART_SEC() { return SecondsToHeart(FirstHearts()); }
    int INVEN_HEART2_SEC() { return SecondsToHeart(SecondHearts()); }
    void SetINVEN_HEART_SEC(int seconds) { m_heartCharge.Set(seconds); }
    void SetINVEN_HEART2_SEC(int seconds) { m_heart2Charge.Set(seconds); }

    /// Reads stars, gold, the heart group and perhaps the inventory. A bad field is logged and ends the reading.
    void Inven_DataUpdate(MSG_paser& fields);
    /// Without the white space outside strings.
    static std::string Json_minify(std::string_view json);

    // ---- Requests. The sender may be `nullptr`.

    /// `value` in a form that arrives as one field. Whatever the player typed goes through here.
    static std::string CPC(std::string_view value);
    void FREE_SET(const NetSender& sender, Text text, MSG_TYPE type);

    // Answered from the device, inside the call, while the socket is down.
    void Call_Notice_1(const NetSender& sender);
    void Call_Notice_2(const NetSender& sender);
    void Call_PublicValue(const NetSender& sender, Text name);

    void Call_Join(const NetSender& sender, Text id, Text pass, Text question, Text answer, Text storeType,
                   Text referrer);
    void Call_Join_S(const NetSender& sender, Text socialType, Text socialId, Text storeType, Text referrer);
    void Call_Login(const NetSender& sender, Text id, Text pass, Text pushType);
    /// `token` proves the id, as for a social login.
    void Call_SocialLink(const NetSender& sender, Text type, Text id, Text token, bool isDel);
    void Call_SocialLogin(const NetSender& sender, Text type, Text id, Text token, Text pushType);
    void Call_LostPassLogin(const NetSender& sender, Text id, Text token, Text pushType);
    void Call_Logout(const NetSender& sender);
    void KILL_ME(const NetSender& sender, Text testament);
    void Call_SocialFriendCheck(const NetSender& sender, Text friends);
    void Call_Find_id(const NetSender& sender, Text userId);
    void Call_Find_id_s(const NetSender& sender, Text socialType, Text socialId);
    void Call_Parent(const NetSender& sender, Text userNick);
    void Call_Exist(const NetSender& sender, Text name, Text value);
    void Random_nick(const NetSender& sender);

    // `names` and `pairs` are joined by "|" already.
    void Call_PrivateValGet(const NetSender& sender, Text names);
    void Call_PrivateValGet_Nick(const NetSender& sender, Text name, Text nick);
    void Call_PrivateValGet_S(const NetSender& sender, Text name);
    void Call_PrivateValSet(const NetSender& sender, Text name, Text value);
    void Call_PrivateValSet(const NetSender& sender, Text pairs);
    void Call_PrivateValSet_Hush(const NetSender& sender, Text name, Text value);
    void Call_PrivateValSet_Hush(const NetSender& sender, Text pairs);
    void Call_PrivateValAdd(const NetSender& sender, Text name, int value);
    /// Quotes the value.
    void Call_PrivateValAppend(const NetSender& sender, Text name, Text value);
    void Call_ArrayValGet(const NetSender& sender, Text arrayName, Text valueName);
    void Call_ArrayValSet(const NetSender& sender, Text arrayName, Text valueName, Text value);
    void Call_P_Val_ResetTimeGet(const NetSender& sender, Text name);

    void Call_LogAdd(const NetSender& sender, Text name, int value);
    void Call_LogMid(const NetSender& sender, Text name, int value);
    void Call_LogMax(const NetSender& sender, Text name, int value);
    void Call_LogPattern(const NetSender& sender, Text patternName, Text order);
    void Call_PayAdLog(const NetSender& sender, AD_TYPE adType, Text position, int value);

    // These change or report balances, so they go out only after the pending private values have been offered.
    void Call_PakageBuy(const NetSender& sender, Text pid);
    void Call_InvenDB(const NetSender& sender);
    void Call_InvenNow(const NetSender& sender);
    void Call_InvenMoney(const NetSender& sender);
    void Call_InvenBuy(const NetSender& sender, Text items);
    void Call_InvenAdd(const NetSender& sender, Text items);
    void Call_InvenUse(const NetSender& sender, Text items);
    void Call_InvenSell(const NetSender& sender, Text items);
    void Call_InvenDel(const NetSender& sender, Text items);
    void Call_MailGet(const NetSender& sender, Text mailId);
    void Call_MailGetPart(const NetSender& sender, Text mailId, Text itemId);
    void Call_MailRead(const NetSender& sender, Text mailIds);

    void Call_PakageDB(const NetSender& sender);
    void Call_UseCoupon(const NetSender& sender, Text serial);
    void Call_GetCoupon(const NetSender& sender, Text serial);
    void Call_GachaInfo(const NetSender& sender, Text type);
    void Call_GachaUse(const NetSender& sender, Text type);
    void Call_RankInfo(const NetSender& sender, Text type);
    void Call_RankMy(const NetSender& sender, Text type, int startPos, int length, Text moreInfo = {});
    void OfferWall_ver(const NetSender& sender);
    void OfferWall_list(const NetSender& sender, Text storeType);
    void OfferWall_install(const NetSender& sender, Text packageName);

    void Call_MailSend(const NetSender& sender, Text friendNumber, Text senderName, Text title, Text text, Text data);
    void Call_MailSend_Nick(const NetSender& sender, Text receiverName, Text senderName, Text title, Text text,
                            Text data);
    void Call_MailList(const NetSender& sender, int startPos, int length);
    void Call_MailDel(const NetSender& sender, Text mailIds);
    /// Quotes the title and the text.
    void Call_MailAdmin(const NetSender& sender, Text title, Text text, Text type);
    void Call_Push(const NetSender& sender, Text friendNumber, Text delaySeconds, Text message);
    /// Quotes the message.
    void Call_Message_Nick(const NetSender& sender, Text message, Text nicks);

    void Friend_find(const NetSender& sender, Text nick);
    void Friend_my_list(const NetSender& sender, Text moreInfo = {});
    void Friend_send(const NetSender& sender, Text nick);
    void Friend_req_list(const NetSender& sender, Text moreInfo = {});
    void Friend_max_add(const NetSender& sender, Text value);
    void Friend_accept(const NetSender& sender, Text nick);
    void Friend_denied(const NetSender& sender, Text nick);
    void Friend_delete(const NetSender& sender, Text nick);
    void Friend_msg(const NetSender& sender, Text nick, Text message);
    void Chat_History(const NetSender& sender);
    void Chat_send(const NetSender& sender, Text message);
    void Chat_block(const NetSender& sender, Text nick, Text message);

    void Pvp_rooms(const NetSender& sender);
    void Pvp_in(const NetSender& sender, Text roomId, Text moreInfo, std::optional<Text> findNick = std::nullopt);
    void Pvp_out(const NetSender& sender);
    void Pvp_end(const NetSender& sender, PVP_RESULT result, Text description);
    void Pvp_msg(const NetSender& sender, Text text);

private:
    friend NetSocket;
    /// Shared, because a record that is delivered twice stands twice among the kept replies.
    using Record = std::shared_ptr<QueueObj>;

    struct HeartCharge {
        void Set(int seconds);

        DateTime due;
        bool hasAsked = false;
    };
    /// The fields of one kind of heart.
    struct Hearts {
        int& count;
        int& maximum;
        HeartCharge& charge;
    };
    /// Whether a balance that has not been uploaded yet outranks the one in a reply. Only where the server's figure
    /// that it was earned on is unknown: otherwise the offline change is carried over onto the new figure.
    enum class Unsent { Yields, Holds };
    /// Count, seconds to the next heart and maximum, of each kind.
    using HeartGroup = std::array<int, 6>;
    /// The balances of a reply, read whole before any of them is taken.
    struct BalanceReport {
        int stars = 0;
        int gold = 0;
        HeartGroup hearts{};
        std::optional<Inventory> inventory;
    };

    static constexpr double kPollSeconds = 0.1;

    Net_ST();

    void SAVETEXT_keys(const std::string& storeKey);
    /// The entries of a stored text that joins them by ",".
    std::vector<std::string> LoadList(std::string_view key) const;

    void Send(const NetSender& sender, MSG_TYPE type, std::string text);
    bool AnswerOffline(const NetSender& sender, MSG_TYPE type, std::string_view text);
    void Get_Send_Msg();
    void Receive_Parse(std::string_view text);
    Record TakeHead();
    void ReceiveError(const Record& record);
    void ReceiveRefusal(const Record& record);
    void ReceiveAnswer(const Record& record, std::string_view command);
    void ReadNotice(MSG_TYPE type, MSG_paser& reply);
    void ReadLogin(MSG_paser reply);
    void Receive_Copy(MSG_TYPE type, const Record& record);
    PendingReply AwaitReply(const NetSender& sender, int polls);
    Routine PollForReply(QueueObj& result, int polls);

    void SYSTEM_MESSAGE(MSG_TYPE type, std::string_view payload);
    void SOCKET_MESSAGE(SOCKET_STATE state);
    void TellLastSender(MSG_TYPE type, std::string_view payload);
    void QueueAutomaticLogin();
    static bool IsAutomaticLogin(const QueueObj& record);
    /// What a reply to a login of any kind says of the server's patience.
    void NoteLoginReply(const QueueObj& record, MSG_TYPE code);
    Routine ConnectTimeOut();
    bool IsInOfflineWindow() const;

    bool CanReachAccount() const { return IsConnect() && IsLoggedIn(); }
    Routine UploadPending(bool isHush, std::string_view step, std::function<void()> completeAction = {});
    /// Asks for the balances, when one that waits for its upload was earned on figures that have changed since.
    Routine HearBalances();
    std::vector<std::string> UploadableKeys() const;
    Routine Fetch(PrivateValues& values);
    void ReadFetched(PrivateValues& values, MSG_paser& reply, std::uint64_t askedAt);
    // What the dispatcher learns of the private values. The server's figures are taken in the order of its replies.
    void ConfirmUpload(const QueueObj& upload);
    void ForgetUploadInDoubt(const Record& upload);
    /// Before the head of the queue goes out.
    void PrepareHead();
    /// The values of uploads that may have reached the server, whose answers were lost.
    std::vector<std::string> UploadsInDoubt(std::string_view key) const;
    void TakeFetchedFigures(const QueueObj& fetch);
    void NoteBalanceChange(const QueueObj& request);
    /// Takes the server's new figure for a balance and answers the balance to show.
    int TakeServerFigure(std::string_view key, int figure, Unsent unsent);
    /// Whether the server's figures for the balances are known as they stand, or would be once the queue is through.
    bool IsBaseCurrent() const;
    bool HoldsBalanceOnOldFigures() const;
    std::optional<int> Base(std::string_view key) const;
    void SetBase(std::string_view key, std::optional<int> base);
    void FillFromDevice(PrivateValues& values);
    void ApplyLocalValue(std::string_view key, const std::string& value);
    int* BalanceOf(std::string_view key);
    std::vector<std::string> PendingKeys() const;
    void SetPendingKeys(const std::vector<std::string>& keys);
    bool IsPending(std::string_view key) const;
    bool WasSavedAfter(const std::string& key, std::uint64_t moment) const;
    std::string LocalCopy(std::string_view key, std::string_view fallback = {}) const;
    void SetLocalCopy(std::string_view key, std::string_view value);

    Hearts FirstHearts() { return {INVEN_HEART, INVEN_HEART_MAX, m_heartCharge}; }
    Hearts SecondHearts() { return {INVEN_HEART2, INVEN_HEART2_MAX, m_heart2Charge}; }
    int SecondsToHeart(Hearts hearts);
    static void ReadStoredHearts(Hearts hearts, const std::string& stored);
    static void ReadHearts(Hearts hearts, const std::vector<std::string>& parts, std::size_t first);
    static void TakeHearts(Hearts hearts, const HeartGroup& group, std::size_t first);
    static std::optional<BalanceReport> ReadBalanceReport(MSG_paser& fields);
    /// Takes all of them, or logs the reply's command word and takes none.
    void ReadBalances(MSG_paser& fields, Unsent unsent, std::string_view command);
    /// Nothing when the reply reaches nobody.
    std::optional<std::string> ReadInventoryReply(MSG_paser& reply);
    bool ReadPriceTable(MSG_paser& reply);
    void ForgetBalances();

    void AfterUpload(std::function<void()> send);
    void SendAfterUpload(const NetSender& sender, MSG_TYPE type, std::string text);
    void ClaimMail(const NetSender& sender, MSG_TYPE type, std::string text);

    Ref<NetSocket> m_netSocket;
    NetBattle m_netBattle;

    /// Hears the socket's state, and the pushes that nobody registered for.
    NetSender m_last_sender;
    NetSender m_alert_receiver;
    NetSender m_pvp_receiver;
    NetSender m_chat_receiver;
    NetSender m_chat_w_receiver;

    /// The latest login request, and the latest that succeeded. While the second is set, the client is logged in.
    std::string m_login_msg;
    std::string m_Q_LoginMsg;
    std::string m_LoginId;
    /// In unscaled time: until then, no login goes out.
    std::optional<double> m_loginPausedUntil;
    bool m_isBusyNoticeOwed = false;
    bool m_isFullNoticeOwed = false;
    bool m_wasFullNoticeOwed = false;
    /// The automatic login was refused as busy, and goes out again, ahead of all else, once the pause is over.
    bool m_isAutomaticLoginOwed = false;

    /// The end of the offline window.
    DateTime m_Must_DisConnect;
    bool _isProcessingConnectTimeOut = false;

    std::deque<Record> m_msgQueue;
    /// The latest replies, newest first.
    std::deque<Record> m_coroutineQueue;

    HeartCharge m_heartCharge;
    HeartCharge m_heart2Charge;

    /// Counts the saves, to tell which values changed while a request was under way.
    std::uint64_t m_saveCount = 0;
    std::map<std::string, std::uint64_t> m_savedAt;
    /// Whether this process has read the balances from the server, and whether the server has changed them since
    /// without saying by how much.
    bool m_hasHeardBalances = false;
    bool m_balancesChangedUnheard = false;
    /// The request last sent, and how many times; the last that had the balances asked for before it.
    Record m_sentHead;
    int m_sentTimes = 0;
    Record m_askedBefore;
};

}  // namespace zq
