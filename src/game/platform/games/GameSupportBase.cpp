/*
 * Keeps queues of achievement changes and leaderboard scores in memory and in the text store, and
 * replays them through the virtual methods that a platform's service overrides. Load fills the
 * queues; after that each save rewrites the whole stored list from memory, so Load has to come
 * before the first save or older entries are lost. FlushSavedValuesMap hands the queues over, and
 * an override may queue a value again while the replay is still running.
 */
#include "game/platform/games/GameSupportBase.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "game/net/Net_ST.h"
#include "game/platform/Pending.h"
#include "game/platform/StoredList.h"

namespace zq {
namespace {

std::vector<std::string> LoadList(std::string_view key) {
    return SplitStoredList(Net_ST::I().LOADTEXT(key));
}

void SaveList(std::string_view key, const std::vector<std::string>& pieces, std::string_view what) {
    const std::string text = JoinStoredList(pieces);
    Net_ST::I().SAVETEXT(key, text);
    Log::Info("Test: {} 저장: {}", what, text.empty() ? "비워짐" : text);
}

}  // namespace

void GameSupportBase::SetAchievementValue(const AchievementValue& change) {
    switch (change.Type) {
        case AchievementChangeType::Set: return SetAchievementValue(change.Key, change.Value);
        case AchievementChangeType::Complete: return SetAchievementComplete(change.Key);
        // These kinds reach no service, yet the call returns normally, so a replay erases them
        // from the queue.
        case AchievementChangeType::Add:
        case AchievementChangeType::Reveal:
        case AchievementChangeType::Unlock: return;
    }
    // Reached by a kind without a case above. In a replay this exception ends the loop, with the
    // change still queued.
    throw std::out_of_range("no such kind of achievement change");
}

Routine GameSupportBase::ProcessShowAchievementsUi(std::function<void(bool)> resultAction) {
    const Pending<bool> isShown;
    ShowAchievementsUi(isShown);
    co_await isShown.Arrival();
    if (resultAction) resultAction(*isShown.Get());
}

void GameSupportBase::Load() {
    LoadAchievements();
    LoadAchievementClearMap();
    LoadLeaderboards();
}

void GameSupportBase::LoadAchievements() {
    _achievementSaveList.clear();
    for (const std::string& piece : LoadList(AchievementSaveListKey)) {
        if (auto change = AchievementValue::Parse(piece)) _achievementSaveList.push_back(std::move(*change));
    }
}

void GameSupportBase::LoadAchievementClearMap() {
    const std::vector<std::string> keys = LoadList(AchievementClearMapKey);
    _achievementClearMap = {keys.begin(), keys.end()};
}

void GameSupportBase::LoadLeaderboards() {
    _leaderboardSaveMap.Clear();
    for (const std::string& piece : LoadList(LeaderboardSaveMapKey)) {
        const std::vector<std::string> parts = Split(piece, ",");
        // "rank,120" passes; ",120" and "rank," are skipped. Parts after the second are ignored.
        if (parts.size() < 2 || std::count(parts.begin(), parts.end(), "") > 0) continue;
        const std::optional<std::int64_t> score = TryParseInt64(parts[1]);
        // The first piece of a key wins, even over a higher score: "rank,50" before "rank,90"
        // leaves 50.
        if (score && !_leaderboardSaveMap.Contains(parts[0])) _leaderboardSaveMap[parts[0]] = *score;
    }
}

void GameSupportBase::SaveAchievementValue(AchievementValue value) {
    _achievementSaveList.push_back(std::move(value));
    SaveAchievements();
}

void GameSupportBase::SaveLeaderboardValue(const std::string& key, std::int64_t value) {
    KeepBest(key, value);
    SaveLeaderboards();
}

void GameSupportBase::KeepBest(const std::string& key, std::int64_t value) {
    const std::int64_t* queued = _leaderboardSaveMap.Find(key);
    // A key that is not queued takes any score, even a negative one. With 50 queued, 90 replaces
    // it and a later 70 changes nothing.
    if (!queued || *queued < value) _leaderboardSaveMap[key] = value;
}

void GameSupportBase::SaveAchievements() const {
    std::vector<std::string> pieces;
    pieces.reserve(_achievementSaveList.size());
    for (const AchievementValue& change : _achievementSaveList) pieces.push_back(change.Serialize());
    SaveList(AchievementSaveListKey, pieces, "업적을");
}

void GameSupportBase::SaveLeaderboards() const {
    std::vector<std::string> pieces;
    for (const auto& [key, score] : _leaderboardSaveMap) pieces.push_back(fmt::format("{},{}", key, score));
    SaveList(LeaderboardSaveMapKey, pieces, "리더보드를");
}

void GameSupportBase::FlushSavedValuesMap() {
    // Each save follows its replay, so that the store loses what was handed over and keeps the
    // rest. The replays catch their exceptions, so a failing achievement does not hold up the
    // scores.
    ReplayAchievements();
    SaveAchievements();
    ReplayLeaderboards();
    SaveLeaderboards();
}

void GameSupportBase::ReplayAchievements() try {
    // A change that is queued again lands behind the index, and so is not replayed twice.
    for (auto index = std::ssize(_achievementSaveList) - 1; index >= 0; --index) {
        // A copy, because the call below may queue a change and so reallocate the list.
        const AchievementValue change = _achievementSaveList.at(index);
        Log::Info("Test: 업적로드: {}, {}", change.Key, change.Value);
        SetAchievementValue(change);
        // Erased only once the call has returned, so a change that throws stays queued together
        // with the older ones.
        _achievementSaveList.erase(_achievementSaveList.begin() + index);
    }
} catch (const std::exception& failure) {
    Log::Warning("Test: 업적로드 실패: {}", failure.what());
}

void GameSupportBase::ReplayLeaderboards() {
    // Taking the whole map leaves an empty one for scores that are queued during the replay, so
    // they cannot disturb this loop.
    const auto taken = std::exchange(_leaderboardSaveMap, {});
    auto next = taken.begin();
    try {
        for (; next != taken.end(); ++next) {
            Log::Info("Test: 리더보드로드: {}, {}", next->first, next->second);
            ReportLeaderboardScore(next->first, next->second);
        }
    } catch (const std::exception& failure) {
        Log::Warning("Test: 리더보드로드 실패: {}", failure.what());
        // The iterator still stands at the score that failed, so that one goes back too. KeepBest
        // lets a higher score queued meanwhile stand.
        for (; next != taken.end(); ++next) KeepBest(next->first, next->second);
    }
}

}  // namespace zq
