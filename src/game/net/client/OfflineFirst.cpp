#include <algorithm>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "game/frame/STD.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

constexpr std::string_view kPendingList = "PRIVATE_UP_LIST";
constexpr int kValuePolls = 41;

std::string LocalCopyKey(std::string_view key) {
    return fmt::format("PRIVATE_VALUE_{}", key);
}

bool WasRefused(const QueueObj& reply) {
    return reply.Failed() && reply.m_netType != MSG_TYPE::SOCKET_TIMEOUT;
}

}  // namespace

Routine Net_ST::OFF_Save(const PrivateValues& values, std::function<void()> completeAction, bool isHush) {
    std::vector<std::string> pending = PendingKeys();
    for (const auto& [key, value] : values) {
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

Routine Net_ST::UploadPending(bool isHush, std::string_view step, std::function<void()> completeAction) {
    const std::vector<std::string> keys = CanReachAccount() ? PendingKeys() : std::vector<std::string>();
    if (!keys.empty()) {
        std::vector<std::string> pairs;
        pairs.reserve(keys.size());
        for (const std::string& key : keys) pairs.push_back(key + "|" + LocalCopy(key));
        const std::uint64_t builtAt = m_saveCount;

        ScriptNet sender;
        if (isHush) {
            Call_PrivateValSet_Hush(sender, Join(pairs, "|"));
        } else {
            Call_PrivateValSet(sender, Join(pairs, "|"));
        }
        const QueueObj reply = co_await AwaitReply(sender, kValuePolls);
        if (!reply.Failed()) ConfirmUpload(keys, builtAt);
        if (WasRefused(reply)) {
            Log::Error("네트워크 에러 {} :{}", step, ToString(reply.m_netType));
            co_await WaitForUnscaledSeconds(kPollSeconds);
        }
    }
    if (completeAction) completeAction();
}

void Net_ST::ConfirmUpload(const std::vector<std::string>& keys, std::uint64_t builtAt) {
    std::vector<std::string> pending = PendingKeys();
    std::erase_if(pending, [&](const std::string& key) {
        return std::ranges::count(keys, key) > 0 && !WasSavedAfter(key, builtAt);
    });
    SetPendingKeys(pending);
}

Routine Net_ST::Fetch(PrivateValues& values) {
    std::vector<std::string> keys;
    for (const auto& entry : values) keys.push_back(entry.first);
    const std::uint64_t askedAt = m_saveCount;

    ScriptNet sender;
    Call_PrivateValGet(sender, Join(keys, "|"));
    QueueObj reply = co_await AwaitReply(sender, kValuePolls);
    if (!reply.Failed()) co_return ReadFetched(values, reply.m_msg_receive, askedAt);
    if (WasRefused(reply)) {
        Log::Error("네트워크 에러 OFF_Load 2 :{}", reply.IsError == QueueObj::ERR_TYPE::ERR ? "ERR" : "MSG");
        co_await WaitForUnscaledSeconds(kPollSeconds);
    }
    FillFromDevice(values);
}

void Net_ST::ReadFetched(PrivateValues& values, MSG_paser& reply, std::uint64_t askedAt) {
    for (auto& [key, value] : values) {
        const std::string fetched = reply.NextToken();
        const bool isOutdated = IsPending(key) || WasSavedAfter(key, askedAt);
        if (!isOutdated) SetLocalCopy(key, fetched);
        value = isOutdated ? LocalCopy(key, value) : fetched;
    }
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
