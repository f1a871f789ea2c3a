#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/Routine.h"
#include "game/platform/games/AchievementValue.h"

namespace zq {

/// Achievements and leaderboards as the game sees them, and the stored queues of what could not be reported while the
/// player was signed out. Keys hold neither "," nor "^".
class GameSupportBase {
public:
    static constexpr std::string_view AchievementSaveListKey = "AchievementSaveListKey";
    static constexpr std::string_view LeaderboardSaveMapKey = "LeaderboardSaveMapKey";
    static constexpr std::string_view AchievementClearMapKey = "AchievementClearMapKey";

    virtual ~GameSupportBase() = default;

    virtual void SetAchievementValue(const std::string& /*key*/, int /*value*/) {}
    virtual void SetAchievementComplete(const std::string& /*key*/) {}
    /// The action, which may be empty, hears whether the screen was opened.
    // NOLINTNEXTLINE(performance-unnecessary-value-param): by value, for the services that keep it.
    virtual void ShowAchievementsUi(std::function<void(bool)> /*resultAction*/) {}
    virtual void ReportLeaderboardScore(const std::string& /*key*/, std::int64_t /*value*/) {}
    virtual void ShowLeaderboardUi(const std::string& /*key*/) {}

    void SetAchievementValue(const AchievementValue& change);
    Routine ProcessShowAchievementsUi(std::function<void(bool)> resultAction);

    void Load();
    /// Replays the changes, newest first, and then the scores. What a failure keeps from being handed over stays
    /// queued.
    void FlushSavedValuesMap();

protected:
    bool CheckAchievementCleard(const std::string& key) const { return _achievementClearMap.contains(key); }
    void SaveAchievementValue(AchievementValue value);
    /// Only the best score of each leaderboard is kept.
    void SaveLeaderboardValue(const std::string& key, std::int64_t value);

private:
    void LoadAchievements();
    void LoadAchievementClearMap();
    void LoadLeaderboards();
    void SaveAchievements() const;
    void SaveLeaderboards() const;
    void ReplayAchievements();
    void ReplayLeaderboards();
    void KeepBest(const std::string& key, std::int64_t value);

    /// Oldest first.
    std::vector<AchievementValue> _achievementSaveList;
    OrderedMap<std::string, std::int64_t> _leaderboardSaveMap;
    /// Read from the store and never added to.
    std::set<std::string> _achievementClearMap;
};

}  // namespace zq
