/*
 * Turns each call of the game into the text of one server request and hands it to Send together
 * with the MSG_TYPE that identifies it. Most calls send at once. Those for the inventory, packages
 * bought and mail claimed first start an upload pass over the values saved on the device, and are
 * sent from its completion callback. Field order is the contract here: the server and the code
 * that reads sent requests back both go by position, so a field may not be moved or dropped.
 */
#include <fmt/format.h>

#include "base/Text.h"
#include "engine/scene/Calendar.h"
#include "game/net/NetSocket.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

/// "command||field|field", with the place of the checksum left empty for the transport.
template <class... Fields>
std::string Request(std::string_view command, const Fields&... fields) {
    // Numbers and texts alike become strings, and an empty one keeps its place: the command id
    // with the fields anna, empty and empty gives "id||anna||". Fields are not escaped, so one
    // argument may carry several fields that are already joined by "|".
    const std::vector<std::string> texts{fmt::to_string(fields)...};
    return fmt::format("{}||{}", command, Join(texts, "|"));
}

/// A last field that is left out, with its separator, when it is empty.
std::string Optional(std::string_view field) {
    // Brings its own separator, so it is appended to a finished request and not passed as a field.
    // An empty text leaves "friend||my_list" as it is, and x makes it "friend||my_list|x"; an
    // empty field given to Request would leave a "|" at the end.
    return field.empty() ? "" : fmt::format("|{}", field);
}

/// Milliseconds since the first moment of the year 1.
std::int64_t LocalClock() {
    // The default DateTime lies before 1970, so its Unix time is negative and subtracting it adds
    // the span from year 1 to 1970.
    return Calendar::Now().UnixMilliseconds() - DateTime().UnixMilliseconds();
}

}  // namespace

// Request does not quote by itself. Some methods below pass their free text through here; for
// others the caller does it, as QUICK_JOIN does with the referrer, and quoting in both places
// would apply it twice.
std::string Net_ST::CPC(std::string_view value) {
    return wire::Quote(value);
}

// OFF_Load with no values uploads what is pending, has nothing to fetch, and then calls back. The
// callback comes whether the upload was accepted, refused or timed out, so send must not take
// success for granted. Without a net socket no routine starts and send is never called.
void Net_ST::AfterUpload(std::function<void()> send) {
    if (m_netSocket) m_netSocket->Start(OFF_Load({}, [send = std::move(send)](const PrivateValues&) { send(); }));
}

// The lambda runs after the caller has returned, so it holds its own copies of the sender and the
// text. The text is therefore fixed at the time of the call, before the upload.
void Net_ST::SendAfterUpload(const NetSender& sender, MSG_TYPE type, std::string text) {
    AfterUpload([this, sender, type, text = std::move(text)] { Send(sender, type, text); });
}

// Asks for the balances right after the claim, because the claim changes them without saying so in
// its reply. The order matters: asked earlier, the figures would not include what the mail gave.
// That second request has no sender, as no caller waits for it.
void Net_ST::ClaimMail(const NetSender& sender, MSG_TYPE type, std::string text) {
    AfterUpload([this, sender, type, text = std::move(text)] {
        Send(sender, type, text);
        Call_InvenMoney(nullptr);
    });
}

// Sends the text as it stands, so the caller has to supply the whole "command||field|field" form
// and a type that matches it.
void Net_ST::FREE_SET(const NetSender& sender, Text text, MSG_TYPE type) {
    Send(sender, type, std::string(text));
}

void Net_ST::Call_Notice_1(const NetSender& sender) {
    Send(sender, MSG_TYPE::NOTICE_1, Request("pv", "notice1", LOADTEXT("NOTICE_VER1"), m_LANG));
}

// Reads a stored version of its own, so the version kept for the first notice has no bearing on
// this request.
void Net_ST::Call_Notice_2(const NetSender& sender) {
    Send(sender, MSG_TYPE::NOTICE_2, Request("pv", "notice2", LOADTEXT("NOTICE_VER2"), m_LANG));
}

// The reply repeats the name before the value, which is how QUICK_JOIN reads it when it asks for a
// fresh id.
void Net_ST::Call_PublicValue(const NetSender& sender, Text name) {
    Send(sender, MSG_TYPE::PUBLIC_VALUE, Request("ge_pu", name));
}

// Sends the password as given, so the caller hashes it first. The two empty fields after it are
// the places where Call_Join_S puts the social type and id; both forms have nine fields, and what
// follows stays in the same position.
void Net_ST::Call_Join(const NetSender& sender, Text id, Text pass, Text question, Text answer, Text storeType,
                       Text referrer) {
    Send(sender, MSG_TYPE::JOIN, Request("jo", id, pass, "", "", question, answer, LocalClock(), storeType, referrer));
}

// The social id goes out twice, once in the place of the account id and once beside its type.
// Password, question and answer stay empty but keep their places.
void Net_ST::Call_Join_S(const NetSender& sender, Text socialType, Text socialId, Text storeType, Text referrer) {
    Send(sender, MSG_TYPE::JOIN,
         Request("jo", socialId, "", socialType, socialId, "", "", LocalClock(), storeType, referrer));
}

// The password must already be hashed in the same way as for the join, or the two would not match.
void Net_ST::Call_Login(const NetSender& sender, Text id, Text pass, Text pushType) {
    Send(sender, MSG_TYPE::LOGIN, Request("login", id, pass, m_LANG, pushType));
}

// Linking and unlinking differ only in the last field: "li||type|id|token" links, and the same
// text with "|del" after it unlinks.
void Net_ST::Call_SocialLink(const NetSender& sender, Text type, Text id, Text token, bool isDel) {
    Send(sender, MSG_TYPE::SOCIAL_LINK, Request("li", type, id, token) + Optional(isDel ? "del" : ""));
}

void Net_ST::Call_SocialLogin(const NetSender& sender, Text type, Text id, Text token, Text pushType) {
    Send(sender, MSG_TYPE::LOGIN_SOCIAL, Request("login_s", type, id, token, m_LANG, pushType));
}

void Net_ST::Call_LostPassLogin(const NetSender& sender, Text id, Text token, Text pushType) {
    Send(sender, MSG_TYPE::LOGIN_LOSTPASS, Request("login_p", id, token, m_LANG, pushType));
}

void Net_ST::Call_Logout(const NetSender& sender) {
    // Emptied before the request is handed to Send, so nothing that waited there is left once the
    // logout is under way. KILL_ME keeps the same order.
    m_Q_LoginMsg.clear();
    Send(sender, MSG_TYPE::LOGOUT, Request("logout"));
}

void Net_ST::KILL_ME(const NetSender& sender, Text testament) {
    m_Q_LoginMsg.clear();
    Send(sender, MSG_TYPE::KILL_ME, Request("KILL_ME", testament));
}

void Net_ST::Call_SocialFriendCheck(const NetSender& sender, Text friends) {
    Send(sender, MSG_TYPE::FRIEND_CHECK, Request("fc", friends));
}

// Shares its type and its three places with Call_Find_id_s, and the filled ones show which search
// is meant: "id||anna||" looks by user id, "id|||x|77" by social type x and social id 77.
void Net_ST::Call_Find_id(const NetSender& sender, Text userId) {
    Send(sender, MSG_TYPE::FIND_ID, Request("id", userId, "", ""));
}

void Net_ST::Call_Find_id_s(const NetSender& sender, Text socialType, Text socialId) {
    Send(sender, MSG_TYPE::FIND_ID, Request("id", "", socialType, socialId));
}

void Net_ST::Call_Parent(const NetSender& sender, Text userNick) {
    Send(sender, MSG_TYPE::PARENT, Request("pa", userNick));
}

void Net_ST::Call_Exist(const NetSender& sender, Text name, Text value) {
    Send(sender, MSG_TYPE::EXIST, Request("exist", name, value));
}

void Net_ST::Random_nick(const NetSender& sender) {
    Send(sender, MSG_TYPE::RAND_NICK, Request("rand"));
}

// Takes one name or several joined by "|", as Fetch does: gem and gold give "ge||gem|gold". The
// values are matched to the names by position alone, one for each name in the order asked.
void Net_ST::Call_PrivateValGet(const NetSender& sender, Text names) {
    Send(sender, MSG_TYPE::VALUE_GET, Request("ge", names));
}

// The nick comes before the name in the request, the reverse of the parameters.
void Net_ST::Call_PrivateValGet_Nick(const NetSender& sender, Text name, Text nick) {
    Send(sender, MSG_TYPE::VALUE_GET_NICK, Request("ge_n", nick, name));
}

void Net_ST::Call_PrivateValGet_S(const NetSender& sender, Text name) {
    Send(sender, MSG_TYPE::VALUE_GET_SOCIAL, Request("ge_s", name));
}

void Net_ST::Call_PrivateValSet(const NetSender& sender, Text name, Text value) {
    Send(sender, MSG_TYPE::VALUE_SET, Request("se", name, value));
}

// Expects whole name and value pairs, such as "gem|5|gold|70". UploadedPairs later reads the sent
// text back two fields at a time to confirm the upload, so a missing or extra field would shift
// each pair after it.
void Net_ST::Call_PrivateValSet(const NetSender& sender, Text pairs) {
    Send(sender, MSG_TYPE::VALUE_SET, Request("se", pairs));
}

void Net_ST::Call_PrivateValSet_Hush(const NetSender& sender, Text name, Text value) {
    Send(sender, MSG_TYPE::VALUE_SET_HUSH, Request("se_hush", name, value));
}

// Has a command word and a type of its own, but the same pairs. IsUpload accepts both types, so a
// hushed upload is confirmed and tracked like the other.
void Net_ST::Call_PrivateValSet_Hush(const NetSender& sender, Text pairs) {
    Send(sender, MSG_TYPE::VALUE_SET_HUSH, Request("se_hush", pairs));
}

// The name has to stay the first field, since ChangesBalances looks there to see whether the
// request touches gem or gold.
void Net_ST::Call_PrivateValAdd(const NetSender& sender, Text name, int value) {
    Send(sender, MSG_TYPE::VALUE_ADD, Request("ad", name, value));
}

void Net_ST::Call_PrivateValAppend(const NetSender& sender, Text name, Text value) {
    Send(sender, MSG_TYPE::VALUE_APPEND, Request("ap", name, CPC(value)));
}

void Net_ST::Call_ArrayValGet(const NetSender& sender, Text arrayName, Text valueName) {
    Send(sender, MSG_TYPE::ARRAY_VALUE_GET, Request("ag", arrayName, valueName));
}

void Net_ST::Call_ArrayValSet(const NetSender& sender, Text arrayName, Text valueName, Text value) {
    Send(sender, MSG_TYPE::ARRAY_VALUE_SET, Request("as", arrayName, valueName, value));
}

void Net_ST::Call_P_Val_ResetTimeGet(const NetSender& sender, Text name) {
    Send(sender, MSG_TYPE::RESET_TIME, Request("r_time", name));
}

void Net_ST::Call_LogAdd(const NetSender& sender, Text name, int value) {
    Send(sender, MSG_TYPE::LOG_ADD, Request("log_add", name, value));
}

void Net_ST::Call_LogMid(const NetSender& sender, Text name, int value) {
    Send(sender, MSG_TYPE::LOG_Mid, Request("log_mid", name, value));
}

void Net_ST::Call_LogMax(const NetSender& sender, Text name, int value) {
    Send(sender, MSG_TYPE::LOG_MAX, Request("log_max", name, value));
}

void Net_ST::Call_LogPattern(const NetSender& sender, Text patternName, Text order) {
    Send(sender, MSG_TYPE::LOG_PATTERN, Request("log_pattern", patternName, order));
}

// The ad type and, in Pvp_end, the result are turned into their texts first, as Request writes out
// whatever it is given.
void Net_ST::Call_PayAdLog(const NetSender& sender, AD_TYPE adType, Text position, int value) {
    Send(sender, MSG_TYPE::PAY_AD_LOG, Request("pay_ad", ToString(adType), position, value));
}

void Net_ST::Call_PakageBuy(const NetSender& sender, Text pid) {
    SendAfterUpload(sender, MSG_TYPE::PAKAGE_BUY, Request("pakage", "buy", pid));
}

void Net_ST::Call_InvenDB(const NetSender& sender) {
    // Builds the request inside the callback, unlike SendAfterUpload, so INVEN_VER is read when
    // the request goes out and not when it was asked for.
    AfterUpload([=, this] { Send(sender, MSG_TYPE::INVEN_DB, Request("inven", "db", LOADTEXT("INVEN_VER"))); });
}

void Net_ST::Call_InvenNow(const NetSender& sender) {
    SendAfterUpload(sender, MSG_TYPE::INVEN_NOW, Request("inven", "now"));
}

// HearBalances sends the same text directly, because it runs inside an upload pass and would start
// another one by coming through here.
void Net_ST::Call_InvenMoney(const NetSender& sender) {
    SendAfterUpload(sender, MSG_TYPE::INVEN_MONEY, Request("inven", "money"));
}

// Buying, adding, using, selling and deleting are types that ChangesBalances lists. Once one is
// queued, a pending balance that has a base is held back from upload until the server's new
// figures are heard.
void Net_ST::Call_InvenBuy(const NetSender& sender, Text items) {
    SendAfterUpload(sender, MSG_TYPE::INVEN_BUY, Request("inven", "buy", items));
}

void Net_ST::Call_InvenAdd(const NetSender& sender, Text items) {
    SendAfterUpload(sender, MSG_TYPE::INVEN_ADD, Request("inven", "add", items));
}

void Net_ST::Call_InvenUse(const NetSender& sender, Text items) {
    SendAfterUpload(sender, MSG_TYPE::INVEN_USE, Request("inven", "use", items));
}

void Net_ST::Call_InvenSell(const NetSender& sender, Text items) {
    SendAfterUpload(sender, MSG_TYPE::INVEN_SELL, Request("inven", "sell", items));
}

void Net_ST::Call_InvenDel(const NetSender& sender, Text items) {
    SendAfterUpload(sender, MSG_TYPE::INVEN_DEL, Request("inven", "del", items));
}

void Net_ST::Call_MailGet(const NetSender& sender, Text mailId) {
    ClaimMail(sender, MSG_TYPE::MAIL_GET, Request("m_g", mailId));
}

void Net_ST::Call_MailGetPart(const NetSender& sender, Text mailId, Text itemId) {
    ClaimMail(sender, MSG_TYPE::MAIL_GET_PART, Request("m_gp", mailId, itemId));
}

// Reading counts as a claim, like the two methods above, so the balances are asked for after it as
// well.
void Net_ST::Call_MailRead(const NetSender& sender, Text mailIds) {
    ClaimMail(sender, MSG_TYPE::MAIL_READ, Request("m_r", mailIds));
}

void Net_ST::Call_PakageDB(const NetSender& sender) {
    Send(sender, MSG_TYPE::PAKAGE_DB, Request("pakage", "db"));
}

// The coupon types count as balance changes too, so a new request of this kind has to be added to
// ChangesBalances, or saved balances would go up on old figures.
void Net_ST::Call_UseCoupon(const NetSender& sender, Text serial) {
    Send(sender, MSG_TYPE::COUPON, Request("coupon", serial));
}

void Net_ST::Call_GetCoupon(const NetSender& sender, Text serial) {
    Send(sender, MSG_TYPE::COUPON_GET, Request("coupon_get", serial));
}

void Net_ST::Call_GachaInfo(const NetSender& sender, Text type) {
    Send(sender, MSG_TYPE::GACHA_MSG, Request("gacha_msg", type));
}

// Changes the balances, whereas Call_GachaInfo has a type that does not, so the two must keep
// separate types.
void Net_ST::Call_GachaUse(const NetSender& sender, Text type) {
    Send(sender, MSG_TYPE::GACHA, Request("gacha", type));
}

void Net_ST::Call_RankInfo(const NetSender& sender, Text type) {
    Send(sender, MSG_TYPE::RANK_INFO, Request("rank_msg", type));
}

// The start and the length are always sent, and the extra field only when it is filled: type x
// from 0 for 10 gives "rank_my||x|0|10".
void Net_ST::Call_RankMy(const NetSender& sender, Text type, int startPos, int length, Text moreInfo) {
    Send(sender, MSG_TYPE::RANK_MY, Request("rank_my", type, startPos, length) + Optional(moreInfo));
}

void Net_ST::OfferWall_ver(const NetSender& sender) {
    Send(sender, MSG_TYPE::OFFERWALL_VER, Request("offerwall", "ver"));
}

void Net_ST::OfferWall_list(const NetSender& sender, Text storeType) {
    Send(sender, MSG_TYPE::OFFERWALL_LIST, Request("offerwall", "list", storeType));
}

void Net_ST::OfferWall_install(const NetSender& sender, Text packageName) {
    Send(sender, MSG_TYPE::OFFERWALL_INSTALL, Request("offerwall", "install", packageName));
}

void Net_ST::Call_MailSend(const NetSender& sender, Text friendNumber, Text senderName, Text title, Text text,
                           Text data) {
    Send(sender, MSG_TYPE::MAIL_SEND, Request("m_s", friendNumber, senderName, title, text, data));
}

// Shares its type with Call_MailSend, so only the command word tells the server whether the first
// field is a number or a name.
void Net_ST::Call_MailSend_Nick(const NetSender& sender, Text receiverName, Text senderName, Text title, Text text,
                                Text data) {
    Send(sender, MSG_TYPE::MAIL_SEND, Request("m_s_nick", receiverName, senderName, title, text, data));
}

void Net_ST::Call_MailList(const NetSender& sender, int startPos, int length) {
    Send(sender, MSG_TYPE::MAIL_LIST, Request("m_l", startPos, length));
}

void Net_ST::Call_MailDel(const NetSender& sender, Text mailIds) {
    Send(sender, MSG_TYPE::MAIL_DEL, Request("m_d", mailIds));
}

// The type leads in the request though it is the last parameter, and the title and text after it
// are quoted.
void Net_ST::Call_MailAdmin(const NetSender& sender, Text title, Text text, Text type) {
    Send(sender, MSG_TYPE::MAIL_ADMIN, Request("m_s_admin", type, CPC(title), CPC(text)));
}

void Net_ST::Call_Push(const NetSender& sender, Text friendNumber, Text delaySeconds, Text message) {
    Send(sender, MSG_TYPE::PUSH, Request("push", friendNumber, delaySeconds, message));
}

void Net_ST::Call_Message_Nick(const NetSender& sender, Text message, Text nicks) {
    Send(sender, MSG_TYPE::TALK, Request("talk", CPC(message), nicks));
}

// The friend requests share one command word, and the first field names the action. The type is
// what tells them apart on the device.
void Net_ST::Friend_find(const NetSender& sender, Text nick) {
    Send(sender, MSG_TYPE::FRIEND_FIND, Request("friend", "find", nick));
}

void Net_ST::Friend_my_list(const NetSender& sender, Text moreInfo) {
    Send(sender, MSG_TYPE::FRIEND_MY_LIST, Request("friend", "my_list") + Optional(moreInfo));
}

void Net_ST::Friend_send(const NetSender& sender, Text nick) {
    Send(sender, MSG_TYPE::FRIEND_SEND, Request("friend", "send", nick));
}

void Net_ST::Friend_req_list(const NetSender& sender, Text moreInfo) {
    Send(sender, MSG_TYPE::FRIEND_REQ_LIST, Request("friend", "req_list") + Optional(moreInfo));
}

void Net_ST::Friend_max_add(const NetSender& sender, Text value) {
    Send(sender, MSG_TYPE::FRIEND_MAX_ADD, Request("friend", "max_add", value));
}

void Net_ST::Friend_accept(const NetSender& sender, Text nick) {
    Send(sender, MSG_TYPE::FRIEND_ACCEPT, Request("friend", "accept", nick));
}

void Net_ST::Friend_denied(const NetSender& sender, Text nick) {
    Send(sender, MSG_TYPE::FRIEND_DENIED, Request("friend", "denied", nick));
}

void Net_ST::Friend_delete(const NetSender& sender, Text nick) {
    Send(sender, MSG_TYPE::FRIEND_DELETE, Request("friend", "delete", nick));
}

void Net_ST::Friend_msg(const NetSender& sender, Text nick, Text message) {
    Send(sender, MSG_TYPE::FRIEND_MSG, Request("friend", "msg", nick, message));
}

void Net_ST::Chat_History(const NetSender& sender) {
    Send(sender, MSG_TYPE::CHAT_HISTORY, Request("chat", "history"));
}

void Net_ST::Chat_send(const NetSender& sender, Text message) {
    Send(sender, MSG_TYPE::CHAT_SEND, Request("chat", "send", message));
}

void Net_ST::Chat_block(const NetSender& sender, Text nick, Text message) {
    Send(sender, MSG_TYPE::CHAT_BLOCK, Request("chat", "block", nick, message));
}

void Net_ST::Pvp_rooms(const NetSender& sender) {
    Send(sender, MSG_TYPE::PVP_ROOMS, Request("pvp", "rooms"));
}

// A given nick is tied to the room with a colon: room 3 and bob give "3:bob". An absent nick
// leaves "3", while one that is present but empty still gives "3:". The extra field keeps its
// place when empty, as in "pvp||in|3|".
void Net_ST::Pvp_in(const NetSender& sender, Text roomId, Text moreInfo, std::optional<Text> findNick) {
    const std::string room = findNick ? fmt::format("{}:{}", roomId, *findNick) : std::string(roomId);
    Send(sender, MSG_TYPE::PVP_IN, Request("pvp", "in", room, moreInfo));
}

void Net_ST::Pvp_out(const NetSender& sender) {
    Send(sender, MSG_TYPE::PVP_OUT, Request("pvp", "out"));
}

void Net_ST::Pvp_end(const NetSender& sender, PVP_RESULT result, Text description) {
    Send(sender, MSG_TYPE::PVP_END, Request("pvp", "end", ToString(result), description));
}

// The fixed word text fills the field before the message, so the message itself is the third field
// after the command.
void Net_ST::Pvp_msg(const NetSender& sender, Text text) {
    Send(sender, MSG_TYPE::PVP_MSG, Request("pvp", "msg", "text", text));
}

}  // namespace zq
