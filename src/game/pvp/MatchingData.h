#pragma once

#include <string>

namespace zq {

/// The flag code of the AI opponent, and its name.
inline constexpr const char* kAiCountry = "auto";
inline constexpr const char* kAiNickName = "AI";

struct MatchingUserData {
    std::string NickName;
    /// The flag's code.
    std::string Country;
    /// As the server wrote it; empty for the AI.
    std::string EloPoint;
};

struct MatchingDataInfo {
    MatchingUserData myData;
    MatchingUserData EnemyData;
};

/// The two players of one match.
class MatchingData {
public:
    void Init(MatchingUserData myUserData, MatchingUserData enemyUserData) {
        matchingDataInfo = {std::move(myUserData), std::move(enemyUserData)};
    }
    const MatchingDataInfo& Data() const { return matchingDataInfo; }

private:
    MatchingDataInfo matchingDataInfo;
};

}  // namespace zq
