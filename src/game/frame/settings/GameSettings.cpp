#include "game/frame/settings/GameSettings.h"

#include "base/Numbers.h"
#include "game/frame/settings/StoredObject.h"

namespace zq {
namespace {

template <class Template>
OrderedMap<std::string, Template> ByKey(const std::vector<Template>& templates) {
    OrderedMap<std::string, Template> table;
    for (const Template& entry : templates) {
        if (table.Contains(entry.Key)) throw FormatError("the game settings hold this key twice: " + entry.Key);
        table[entry.Key] = entry;
    }
    return table;
}

}  // namespace

AchievementTemplate AchievementTemplate::Read(const StoredObject& stored) {
    return {
        .Key = stored.Text(0), .GoogleId = stored.Text(1), .GameCenterId = stored.Text(2), .StepCount = stored.Int(3)};
}

LeaderboardTemplate LeaderboardTemplate::Read(const StoredObject& stored) {
    return {.Key = stored.Text(0), .GoogleId = stored.Text(1), .GameCenterId = stored.Text(2)};
}

GameSettings GameSettings::Read(const StoredObject& stored) {
    return {
        .Achievements = stored.Array<AchievementTemplate>(0),
        .Leaderboards = stored.Array<LeaderboardTemplate>(1),
        .OAuthKey = stored.Text(2),
    };
}

void GameSettings::Init() {
    AchievementTable = ByKey(Achievements);
    LeaderboardTable = ByKey(Leaderboards);
}

}  // namespace zq
