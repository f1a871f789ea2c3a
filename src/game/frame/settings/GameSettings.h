#pragma once

#include <string>
#include <vector>

#include "base/OrderedMap.h"

namespace zq {

class StoredObject;

/// Gives the game's own name of an achievement its ids on the game services.
struct AchievementTemplate {
    static AchievementTemplate Read(const StoredObject& stored);

    std::string Key;
    std::string GoogleId;
    std::string GameCenterId;
    int StepCount = 0;
};

struct LeaderboardTemplate {
    static LeaderboardTemplate Read(const StoredObject& stored);

    std::string Key;
    std::string GoogleId;
    std::string GameCenterId;
};

struct GameSettings {
    static GameSettings Read(const StoredObject& stored);

    /// Fills the two tables. Throws when a key stands twice.
    void Init();

    std::vector<AchievementTemplate> Achievements;
    std::vector<LeaderboardTemplate> Leaderboards;
    std::string OAuthKey;

    OrderedMap<std::string, AchievementTemplate> AchievementTable;
    OrderedMap<std::string, LeaderboardTemplate> LeaderboardTable;
};

}  // namespace zq
