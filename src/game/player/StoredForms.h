#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The records that are stored as JSON, under the names of their fields.

namespace zq {

struct UserData;

/// The private value "stage_state".
struct UserData_ClearInfo {
    /// The stars of a stage cleared, which are all that it gives.
    static constexpr int kStarsOfAClear = 3;

    std::vector<int> clearStar;
    int starMoney = 0;
};

/// The private value "get_ball".
struct UserData_BallSkin {
    /// More than anyone can buy. It keeps a damaged count from filling the memory with balls.
    static constexpr int kMostOfAKind = 9999;

    /// How many of each kind.
    std::vector<int> BallSkinUnlock;
};

std::string ToJson(const UserData_ClearInfo& progress);
std::string ToJson(const UserData_BallSkin& collection);
std::string ToJson(const UserData& snapshot);

/// For the same three. Nothing for a text that is empty or damaged; a missing field keeps its default.
template <class Record>
std::optional<Record> FromJson(std::string_view text);

}  // namespace zq
