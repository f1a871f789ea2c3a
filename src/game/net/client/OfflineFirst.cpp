#include <algorithm>
#include <array>
#include <limits>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "game/frame/STD.h"
#include "game/net/NetSocket.h"
#include "game/net/Net_ST.h"
#include "game/player/GrowingRecords.h"

namespace zq {
namespace {

constexpr std::string_view kPendingList = "PRIVATE_UP_LIST";
constexpr int kValuePolls = 41;
/// Balances that the server changes too. One that waits for its upload keeps the server's figure that it was earned
/// on, so that the change made on the device can be carried over onto the server's next figure.
constexpr auto kCountedBalances = std::to_array<std::string_view>({"gem", "gold"});
constexpr std::size_t kMostUploadsInDoubt = 16;
constexpr std::string_view kLocalCopyPrefix = "PRIVATE_VALUE_";
/// Private values that the device keeps a copy of, but that are the server's word alone: gold, which only its own
/// requests change, the duels' rating and the lifted ads, which it takes from nobody. They went with the account that
/// it forgot.
constexpr auto kServersOwn = std::to_array<std::string_view>({"gold", "elo_point", "no_ads"});
/// Unique on a server, so it may be taken on the next one; a refusal would stop the upload of all the rest.
constexpr std::string_view kNick = "nick";
constexpr std::string_view kNickToClaim = "PRIVATE_NICK_TO_CLAIM";

std::string LocalCopyKey(std::string_view key) {
    return fmt::format("{}{}", kLocalCopyPrefix, key);
}

std::string BaseKey(std::string_view key) {
    return fmt::format("PRIVATE_BASE_{}", key);
}

/// An upload of the balance that is on its way, or was when the game was stopped: whether the server took it shows in
/// its next figure.
std::string InDoubtKey(std::string_view key) {
    return fmt::format("PRIVATE_SENT_{}", key);
}

bool IsCounted(std::string_view key) {
    return std::ranges::count(kCountedBalances, key) > 0;
}

/// The stocked items, whose counts are the server's word like the balances.
bool IsStock(std::string_view key) {
    return key == "item_1" || key == "item_2";
}

void LogRefusedFigure(std::string_view key, std::string_view figure) {
    Log::Warning("Net_ST : the server's {} of {} is no figure that the game holds, and the device keeps its own", key,
                 figure);
}

/// Whether the game cannot hold a figure that the server sent for a balance or a stock, which it holds as a whole
/// number from 0 up in 32 bits; none is no figure. One refused so is logged, and the device keeps its own.
bool IsRefusedFigure(std::string_view key, std::string_view figure) {
    if (figure.empty() || TryParseInt(figure).value_or(-1) >= 0) return false;
    LogRefusedFigure(key, figure);
    return true;
}

bool IsUpload(const QueueObj& request) {
    return request.m_netType == MSG_TYPE::VALUE_SET || request.m_netType == MSG_TYPE::VALUE_SET_HUSH;
}

/// Requests after which the server holds other balances, without saying which in its reply.
bool ChangesBalances(const QueueObj& request) {
    switch (request.m_netType) {
        case MSG_TYPE::PAKAGE_BUY:
        case MSG_TYPE::INVEN_BUY:
        case MSG_TYPE::INVEN_ADD:
        case MSG_TYPE::INVEN_USE:
        case MSG_TYPE::INVEN_SELL:
        case MSG_TYPE::INVEN_DEL:
        case MSG_TYPE::MAIL_GET:
        case MSG_TYPE::MAIL_GET_PART:
        case MSG_TYPE::MAIL_READ:
        case MSG_TYPE::COUPON:
        case MSG_TYPE::COUPON_GET:
        case MSG_TYPE::GACHA: return true;
        case MSG_TYPE::VALUE_ADD: {
            MSG_paser fields(request.m_msg_send);
            fields.Skip(2);
            return IsCounted(fields.NextToken());
        }
        default: return false;
    }
}

/// The fields of a request after its command word and checksum.
std::vector<std::string> RequestFields(std::string_view request) {
    MSG_paser fields(request);
    fields.Skip(2);
    std::vector<std::string> read;
    while (!fields.AtEnd()) read.push_back(fields.NextToken());
    return read;
}

/// The key and value pairs of an upload.
std::vector<std::pair<std::string, std::string>> UploadedPairs(std::string_view upload) {
    const std::vector<std::string> fields = RequestFields(upload);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::size_t key = 0; key + 1 < fields.size(); key += 2) {
        if (!fields[key].empty()) pairs.emplace_back(fields[key], fields[key + 1]);
    }
    return pairs;
}

/// The unread fields of a reply, when there are just that many.
std::optional<std::vector<std::string>> ReadExactly(MSG_paser reply, std::size_t count) {
    std::vector<std::string> fields;
    while (!reply.AtEnd() && fields.size() < count) fields.push_back(reply.NextToken());
    if (fields.size() != count || !reply.AtEnd()) return std::nullopt;
    return fields;
}

void LogUnreadable(std::string_view request) {
    Log::Error("Net_ST : the reply to {} does not read as its request expects, and nothing was taken from it",
               CommandWord(request));
}

int Clamped(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool WasRefused(const QueueObj& reply) {
    return reply.Failed() && reply.m_netType != MSG_TYPE::SOCKET_TIMEOUT;
}

}  // namespace

Routine Net_ST::OFF_Save(const PrivateValues& values, std::function<void()> completeAction, bool isHush) {
    std::vector<std::string> pending = PendingKeys();
    for (const auto& [key, value] : values) {
        // Where the server has never been heard, the balance began at nothing.
        if (IsCounted(key) && std::ranges::count(pending, key) == 0) SetBase(key, TryParseInt(LocalCopy(key, "0")));
        SetLocalCopy(key, value);
        m_savedAt[key] = ++m_saveCount;
        if (int* balance = BalanceOf(key)) *balance = TryParseInt(value).value_or(*balance);
        if (!key.empty() && std::ranges::count(pending, key) == 0) pending.push_back(key);
    }
    SetPendingKeys(pending);
    return UploadPending(isHush, "OFF_Save", std::move(completeAction));
}

Routine Net_ST::OFF_Load(PrivateValues values, std::function<void(const PrivateValues&)> completeAction, bool isHush) {
    const bool isOnline = CanReachAccount();
    co_await UploadPending(isHush, "OFF_Load 1");
    if (isOnline && !values.empty()) {
        co_await Fetch(values);
    } else {
        FillFromDevice(values);
    }
    if (completeAction) completeAction(values);
}

void Net_ST::OfferProgressToNextAccount() {
    std::vector<std::string> pending = PendingKeys();
    for (const std::string& storeKey : StoredKeys()) {
        if (!storeKey.starts_with(kLocalCopyPrefix)) continue;
        const std::string key = storeKey.substr(kLocalCopyPrefix.size());
        if (key.empty() || LocalCopy(key).empty() || std::ranges::count(kServersOwn, key) > 0) continue;
        if (key == kNick) {
            OweNickToClaim(LocalCopy(key));
            continue;
        }
        if (IsCounted(key)) {
            // The figures of the lost account are no base for the next one, nor is an upload to it in doubt.
            SetBase(key, 0);
            SAVETEXT(InDoubtKey(key), "");
        }
        if (std::ranges::count(pending, key) == 0) pending.emplace_back(key);
    }
    SetPendingKeys(pending);
}

std::string Net_ST::NickToClaim() const {
    return LOADTEXT(kNickToClaim);
}

void Net_ST::OweNickToClaim(std::string_view nick) {
    SAVETEXT(kNickToClaim, nick);
}

Routine Net_ST::UploadPending(bool isHush, std::string_view step, std::function<void()> completeAction) {
    if (CanReachAccount() && HoldsBalanceOnOldFigures()) co_await HearBalances();
    const std::vector<std::string> keys = CanReachAccount() ? UploadableKeys() : std::vector<std::string>();
    if (!keys.empty()) {
        std::vector<std::string> pairs;
        pairs.reserve(keys.size());
        for (const std::string& key : keys) pairs.push_back(key + "|" + LocalCopy(key));

        ScriptNet sender;
        if (isHush) {
            Call_PrivateValSet_Hush(sender, Join(pairs, "|"));
        } else {
            Call_PrivateValSet(sender, Join(pairs, "|"));
        }
        // The dispatcher confirms the upload, also when its answer comes after the wait.
        const QueueObj reply = co_await AwaitReply(sender, kValuePolls);
        if (WasRefused(reply)) {
            Log::Error("네트워크 에러 {} :{}", step, ToString(reply.m_netType));
            co_await WaitForUnscaledSeconds(kPollSeconds);
        }
    }
    if (completeAction) completeAction();
}

Routine Net_ST::HearBalances() {
    ScriptNet sender;
    Send(sender, MSG_TYPE::INVEN_MONEY, "inven||money");
    co_await AwaitReply(sender, kValuePolls);
}

std::vector<std::string> Net_ST::UploadableKeys() const {
    std::vector<std::string> keys = PendingKeys();
    // Sent now, such a balance would undo what the server changed since its figure.
    if (!IsBaseCurrent()) std::erase_if(keys, [&](const std::string& key) { return IsCounted(key) && Base(key); });
    return keys;
}

bool Net_ST::IsBaseCurrent() const {
    return m_hasHeardBalances && !m_balancesChangedUnheard &&
           std::ranges::none_of(m_msgQueue, [](const Record& request) { return ChangesBalances(*request); });
}

bool Net_ST::HoldsBalanceOnOldFigures() const {
    // A request on its way that changes them is answered with their figures, or followed by a request for them.
    const bool isFigureComing =
        std::ranges::any_of(m_msgQueue, [](const Record& request) { return ChangesBalances(*request); });
    return !isFigureComing && !IsBaseCurrent() &&
           std::ranges::any_of(PendingKeys(), [&](const std::string& key) { return IsCounted(key) && Base(key); });
}

void Net_ST::ConfirmUpload(const QueueObj& upload) {
    const std::optional<std::vector<std::string>> answer = ReadExactly(upload.m_msg_receive, 1);
    if (!answer || answer->front() != "ok") {
        LogUnreadable(upload.m_msg_send);
        return;
    }
    // A later upload of the key, already queued, would set the server's copy to its own value.
    const auto isUploadedLater = [&](const std::string& key) {
        return std::ranges::any_of(m_msgQueue, [&](const Record& request) {
            const auto pairs = UploadedPairs(request->m_msg_send);
            return IsUpload(*request) &&
                   std::ranges::any_of(pairs, [&](const auto& pair) { return pair.first == key; });
        });
    };
    std::vector<std::string> pending = PendingKeys();
    for (const auto& [key, value] : UploadedPairs(upload.m_msg_send)) {
        const bool isCurrent = LocalCopy(key) == value && !isUploadedLater(key);
        if (isCurrent) std::erase(pending, key);
        if (!IsCounted(key)) continue;
        SAVETEXT(InDoubtKey(key), "");
        SetBase(key, isCurrent ? std::nullopt : TryParseInt(value));
    }
    SetPendingKeys(pending);
}

void Net_ST::ForgetUploadInDoubt(const Record& upload) {
    // Only a refusal of the one time it went out says that the server did not take it.
    if (!IsUpload(*upload) || upload != m_sentHead || m_sentTimes != 1) return;
    for (const auto& [key, value] : UploadedPairs(upload->m_msg_send)) {
        if (!IsCounted(key)) continue;
        std::vector<std::string> values = UploadsInDoubt(key);
        if (const auto found = std::ranges::find(values, value); found != values.end()) values.erase(found);
        SAVETEXT(InDoubtKey(key), Join(values, ","));
    }
}

void Net_ST::PrepareHead() {
    Record head = m_msgQueue.front();
    // The server's figures must tell whether an upload whose answer was lost was taken, before anything else changes
    // them. Asked once for each such request.
    const bool isInDoubt =
        std::ranges::any_of(kCountedBalances, [&](auto key) { return !UploadsInDoubt(key).empty(); });
    if (ChangesBalances(*head) && isInDoubt && head != m_askedBefore) {
        m_askedBefore = head;
        head = std::make_shared<QueueObj>(QueueObj{.m_netType = MSG_TYPE::INVEN_MONEY, .m_msg_send = "inven||money"});
        m_msgQueue.push_front(head);
    }
    if (head == m_sentHead) {
        ++m_sentTimes;
        return;
    }
    m_sentHead = head;
    m_sentTimes = 1;
    if (!IsUpload(*head)) return;
    for (const auto& [key, value] : UploadedPairs(head->m_msg_send)) {
        if (!IsCounted(key) || !Base(key)) continue;
        std::vector<std::string> values = UploadsInDoubt(key);
        values.push_back(value);
        // A server that never answers must not make the list grow for ever.
        if (values.size() > kMostUploadsInDoubt) values.erase(values.begin());
        SAVETEXT(InDoubtKey(key), Join(values, ","));
    }
}

std::vector<std::string> Net_ST::UploadsInDoubt(std::string_view key) const {
    return LoadList(InDoubtKey(key));
}

void Net_ST::TakeFetchedFigures(const QueueObj& fetch) {
    const std::vector<std::string> keys = RequestFields(fetch.m_msg_send);
    const std::optional<std::vector<std::string>> values = ReadExactly(fetch.m_msg_receive, keys.size());
    if (!values) {
        LogUnreadable(fetch.m_msg_send);
        return;
    }
    for (std::size_t index = 0; index < keys.size(); ++index) {
        const std::string& key = keys[index];
        int* balance = IsCounted(key) ? BalanceOf(key) : nullptr;
        if (!balance || IsRefusedFigure(key, values->at(index))) continue;
        if (const std::optional<int> figure = TryParseInt(values->at(index))) {
            *balance = TakeServerFigure(key, *figure, Unsent::Holds);
        }
    }
}

void Net_ST::NoteBalanceChange(const QueueObj& request) {
    if (ChangesBalances(request)) m_balancesChangedUnheard = true;
}

int Net_ST::TakeServerFigure(std::string_view key, int figure, Unsent unsent) {
    if (figure < 0) {
        LogRefusedFigure(key, std::to_string(figure));
        return TryParseInt(LocalCopy(key)).value_or(*BalanceOf(key));
    }
    const std::vector<std::string> inDoubt = UploadsInDoubt(key);
    const bool wasTaken = std::ranges::count(inDoubt, std::to_string(figure)) > 0;
    if (!inDoubt.empty()) SAVETEXT(InDoubtKey(key), "");
    if (!IsPending(key)) {
        SetLocalCopy(key, std::to_string(figure));
        return figure;
    }
    // Nothing that changes the balances has gone out since those uploads, so the figure is either the one before them
    // or one of theirs.
    const std::optional<int> base = wasTaken ? figure : Base(key);
    const std::optional<int> local = TryParseInt(LocalCopy(key));
    if (!base || !local) return unsent == Unsent::Holds ? local.value_or(figure) : figure;
    const int carried = Clamped(std::int64_t{figure} + *local - *base);
    SetLocalCopy(key, std::to_string(carried));
    SetBase(key, figure);
    return carried;
}

std::optional<int> Net_ST::Base(std::string_view key) const {
    return TryParseInt(LOADTEXT(BaseKey(key)));
}

void Net_ST::SetBase(std::string_view key, std::optional<int> base) {
    SAVETEXT(BaseKey(key), base ? std::to_string(*base) : "");
}

Routine Net_ST::Fetch(PrivateValues& values) {
    std::vector<std::string> keys;
    for (const auto& entry : values) keys.push_back(entry.first);
    const std::uint64_t askedAt = m_saveCount;

    ScriptNet sender;
    Call_PrivateValGet(sender, Join(keys, "|"));
    QueueObj reply = co_await AwaitReply(sender, kValuePolls);
    // One that does not hold a value for each key has been logged by the dispatcher.
    if (!reply.Failed() && ReadExactly(reply.m_msg_receive, keys.size())) {
        ReadFetched(values, reply.m_msg_receive, askedAt);
        co_return;
    }
    if (WasRefused(reply)) {
        Log::Error("네트워크 에러 OFF_Load 2 :{}", reply.IsError == QueueObj::ERR_TYPE::ERR ? "ERR" : "MSG");
        co_await WaitForUnscaledSeconds(kPollSeconds);
    }
    FillFromDevice(values);
}

void Net_ST::ReadFetched(PrivateValues& values, MSG_paser& reply, std::uint64_t askedAt) {
    std::vector<std::string> pending = PendingKeys();
    const auto isPending = [&pending](std::string_view key) { return std::ranges::count(pending, key) > 0; };
    bool isServerBehind = false;
    for (auto& [key, value] : values) {
        const std::string fetched = reply.NextToken();
        if (IsGrowingRecord(key)) {
            // Whether it waits for its upload or not, the device's copy is merged with the server's: an upload replaces
            // the server's copy, and a fetch the device's.
            const std::string device = LocalCopy(key);
            const bool isDeviceNewer = isPending(key) || WasSavedAfter(key, askedAt);
            const MergedRecord merged = MergeGrowingRecord(key, fetched, device, isDeviceNewer);
            if (merged.value != device) SetLocalCopy(key, merged.value);
            if (merged.isDeviceAhead && !isPending(key)) {
                Log::Warning("Net_ST : the server's {} holds less than the device's, which goes back up", key);
                pending.push_back(key);
                isServerBehind = true;
            }
            value = merged.value;
            continue;
        }
        // The dispatcher has taken the figure of a balance, which may have come before the latest one.
        const bool isOutdated = IsCounted(key) || isPending(key) || WasSavedAfter(key, askedAt) ||
                                (IsStock(key) && IsRefusedFigure(key, fetched));
        if (!isOutdated) SetLocalCopy(key, fetched);
        value = isOutdated ? LocalCopy(key, value) : fetched;
    }
    if (!isServerBehind) return;
    // In the same commit as the copies that it marks.
    SetPendingKeys(pending);
    if (m_netSocket) m_netSocket->Start(OFF_Load());
}

void Net_ST::FillFromDevice(PrivateValues& values) {
    for (auto& [key, value] : values) {
        value = LocalCopy(key, value);
        ApplyLocalValue(key, value);
    }
}

void Net_ST::ApplyLocalValue(std::string_view key, const std::string& value) {
    if (key == "nick") {
        STD::I().m_myNick = value;
    } else if (key == "heart") {
        ReadStoredHearts(FirstHearts(), value);
    } else if (key == "heart2") {
        ReadStoredHearts(SecondHearts(), value);
    } else if (int* balance = BalanceOf(key)) {
        *balance = TryParseInt(value).value_or(*balance);
    }
}

std::vector<std::string> Net_ST::PendingKeys() const {
    return LoadList(kPendingList);
}

void Net_ST::SetPendingKeys(const std::vector<std::string>& keys) {
    SAVETEXT(kPendingList, Join(keys, ","));
}

bool Net_ST::IsPending(std::string_view key) const {
    return std::ranges::count(PendingKeys(), key) > 0;
}

bool Net_ST::WasSavedAfter(const std::string& key, std::uint64_t moment) const {
    const auto saved = m_savedAt.find(key);
    return saved != m_savedAt.end() && saved->second > moment;
}

std::string Net_ST::LocalCopy(std::string_view key, std::string_view fallback) const {
    return LOADTEXT(LocalCopyKey(key), fallback);
}

void Net_ST::SetLocalCopy(std::string_view key, std::string_view value) {
    SAVETEXT(LocalCopyKey(key), value);
}

}  // namespace zq
