#include "game/player/GrowingRecords.h"

#include <algorithm>
#include <array>
#include <optional>
#include <type_traits>
#include <vector>

#include "base/Log.h"
#include "base/Numbers.h"
#include "game/gameplay/GlobalDefines.h"
#include "game/gameplay/tables/MapDataManager.h"
#include "game/player/DataManager.h"
#include "game/player/StoredForms.h"

namespace zq {
namespace {

/// How a record grows.
enum class Growth {
    /// Per stage the best stars, and so the furthest stage reached.
    Stages,
    /// Per kind the most balls owned.
    Balls,
    /// A count or a score that only rises.
    Highest,
    /// Once bought, bought for ever.
    Bought,
};

struct GrowingRecord {
    std::string_view key;
    Growth growth;
};

constexpr auto kGrowingRecords = std::to_array<GrowingRecord>({
    {"stage_state", Growth::Stages},
    {"get_ball", Growth::Balls},
    {"best_score", Growth::Highest},
    {"pvp_win", Growth::Highest},
    {"pvp_lost", Growth::Highest},
    {"pvp_draw", Growth::Highest},
    {"betting_purchase_1", Growth::Bought},
    {"betting_purchase_2", Growth::Bought},
});

/// The better of each entry, and whether the device's was better in any.
std::vector<int> BestOfEach(const std::vector<int>& server, const std::vector<int>& device, bool& isDeviceAhead) {
    std::vector<int> best = server;
    best.resize(std::max(server.size(), device.size()));
    for (std::size_t entry = 0; entry < device.size(); ++entry) {
        isDeviceAhead = isDeviceAhead || device[entry] > best[entry];
        best[entry] = std::max(best[entry], device[entry]);
    }
    return best;
}

UserData_ClearInfo Merge(const UserData_ClearInfo& server, const UserData_ClearInfo& device, bool& isDeviceAhead,
                         bool isDeviceNewer) {
    UserData_ClearInfo merged{.clearStar = BestOfEach(server.clearStar, device.clearStar, isDeviceAhead)};
    // Stage money is spent as well as earned, so it cannot be merged entry by entry: it goes with the side whose stars
    // are kept, which is the device's wherever it is ahead, and with a copy that the server has not heard yet, whose
    // spending would otherwise come back. The server's otherwise, since the money that the device spent elsewhere must
    // not come back either.
    isDeviceAhead = isDeviceAhead || (isDeviceNewer && device.starMoney != server.starMoney);
    merged.starMoney = isDeviceAhead ? device.starMoney : server.starMoney;
    return merged;
}

UserData_BallSkin Merge(const UserData_BallSkin& server, const UserData_BallSkin& device, bool& isDeviceAhead, bool) {
    return {BestOfEach(server.BallSkinUnlock, device.BallSkinUnlock, isDeviceAhead)};
}

int Merge(int server, int device, bool& isDeviceAhead, bool) {
    isDeviceAhead = device > server;
    return std::max(server, device);
}

bool Merge(bool server, bool device, bool& isDeviceAhead, bool) {
    isDeviceAhead = device && !server;
    return server || device;
}

bool IsWithin(const std::vector<int>& entries, std::size_t most, int highest) {
    return entries.size() <= most &&
           std::ranges::all_of(entries, [&](int entry) { return entry >= 0 && entry <= highest; });
}

/// Whether the game can hold the record: no more stages than it has, nor more stars than a clear gives. One with more
/// is no record of this game's; merged, it would fill the device's copy, and the upload of the merge, with stages that
/// no map has.
bool IsHeld(const UserData_ClearInfo& record) {
    DataManager::Instance()->Table_Load();
    const std::size_t stages = MapDataManager::Instance()->data.size();
    return IsWithin(record.clearStar, stages, UserData_ClearInfo::kStarsOfAClear) && record.starMoney >= 0;
}

bool IsHeld(const UserData_BallSkin& record) {
    return IsWithin(record.BallSkinUnlock, GlobalDefines::g_BallKindCount, UserData_BallSkin::kMostOfAKind);
}

bool IsHeld(int) {
    return true;
}

bool IsHeld(bool) {
    return true;
}

template <class Record>
std::optional<Record> Read(std::string_view text) {
    if (text.empty()) return Record{};
    std::optional<Record> record;
    if constexpr (std::is_same_v<Record, int>) {
        record = TryParseInt(text);
    } else if constexpr (std::is_same_v<Record, bool>) {
        record = TryParseBool(text);
    } else {
        record = FromJson<Record>(text);
    }
    if (record && !IsHeld(*record)) {
        Log::Warning("A record holds more than the game does, and is ignored: {:.64}", text);
        return std::nullopt;
    }
    return record;
}

template <class Record>
std::string Write(const Record& record) {
    if constexpr (std::is_same_v<Record, int>) {
        return std::to_string(record);
    } else if constexpr (std::is_same_v<Record, bool>) {
        return record ? "true" : "false";
    } else {
        return ToJson(record);
    }
}

template <class Record>
MergedRecord MergeAs(std::string_view fetched, std::string_view device, bool isDeviceNewer) {
    const std::optional<Record> server = Read<Record>(fetched);
    if (!server) return {std::string(device), false};
    const std::optional<Record> own = Read<Record>(device);
    bool isDeviceAhead = false;
    const Record merged = own ? Merge(*server, *own, isDeviceAhead, isDeviceNewer) : *server;
    if (!isDeviceAhead) return {std::string(fetched), false};
    return {Write(merged), true};
}

}  // namespace

bool IsGrowingRecord(std::string_view key) {
    return std::ranges::find(kGrowingRecords, key, &GrowingRecord::key) != kGrowingRecords.end();
}

MergedRecord MergeGrowingRecord(std::string_view key, std::string_view fetched, std::string_view device,
                                bool isDeviceNewer) {
    const auto record = std::ranges::find(kGrowingRecords, key, &GrowingRecord::key);
    if (record == kGrowingRecords.end()) return {std::string(fetched), false};
    switch (record->growth) {
        case Growth::Stages: return MergeAs<UserData_ClearInfo>(fetched, device, isDeviceNewer);
        case Growth::Balls: return MergeAs<UserData_BallSkin>(fetched, device, isDeviceNewer);
        case Growth::Highest: return MergeAs<int>(fetched, device, isDeviceNewer);
        case Growth::Bought: return MergeAs<bool>(fetched, device, isDeviceNewer);
    }
    return {std::string(fetched), false};
}

}  // namespace zq
