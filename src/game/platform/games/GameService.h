#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/platform/IPlatformService.h"
#include "game/platform/games/GameSupportBase.h"
#include "game/platform/signin/IAuthBase.h"

namespace zq {

/// The platform's game service: sign-in, achievements and leaderboards. Reports never fail towards the caller: while
/// the player is signed out they are queued, and one that the platform refuses is logged and dropped.
class GameService : public GameSupportBase, public IPlatformService, public IAuthBase {
public:
    /// Seconds that the banner makes way for the platform's own notice of a completed achievement.
    static constexpr float BannerAdHideTime = 10;

    using GameSupportBase::SetAchievementValue;
    void SetAchievementValue(const std::string& key, int value) override;
    void SetAchievementComplete(const std::string& key) override;
    void ShowAchievementsUi(std::function<void(bool)> resultAction) override;
    void ReportLeaderboardScore(const std::string& key, std::int64_t score) override;
    void ShowLeaderboardUi(const std::string& key) override;

    void Init() override;
    bool IsAvailable() const override;
    void OnAppPause(bool /*pauseStatus*/) override {}
    ServiceType GetServiceType() const override { return ServiceType::Google; }

    bool IsAuth() const override;
    std::string GetId() const override;
    Routine ProcessGetSocialInfo(std::shared_ptr<SocialInfo> info) override;
    /// A success also replays the queues.
    Routine ProcessAuth(std::shared_ptr<AuthResult> authResult) override;
    void LogoutAuth() override;

    void AddClearedAchievement(const std::string& key);

private:
    Routine ProcessLoadAchievements();
    /// Queues the change when signed out; otherwise reports it, unless its achievement is in the cleared set.
    void Submit(const AchievementValue& change);
    void ReportValue(const std::string& key, int value);
    void ReportComplete(const std::string& key);
    bool IsListedAsCleared(const std::string& key) const;

    std::vector<std::string> _clearedAchievements;
    /// Of the last platform sign-in of this run.
    std::optional<bool> _lastAuthResult;
};

}  // namespace zq
