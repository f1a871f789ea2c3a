#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "base/ProcessWide.h"
#include "device/accounts/Identity.h"
#include "device/services/Outcome.h"

namespace zq::device {

/// Stands in for the phone's service of achievements and leaderboards. It contacts nobody, and keeps each account's
/// records in the preferences. Every run begins signed out; completions are called in the next frame.
class PlayerRecords : public ProcessWide<PlayerRecords> {
public:
    struct Achievement {
        bool IsCompleted() const { return percent >= 100; }

        std::string id;
        double percent = 0;
    };

    /// What the application has registered with the service. It knows no other ids.
    struct Catalogue {
        OrderedMap<std::string, int> achievementSteps;
        std::vector<std::string> leaderboards;
    };

    struct Result {
        bool IsSuccess() const { return error.empty(); }

        std::string error;
    };

    using Completion = std::function<void(const Result&)>;
    using AchievementsCompletion = std::function<void(const Result&, const std::vector<Achievement>&)>;

    static bool IsAvailable() { return Current().isAvailable; }
    static bool IsSignedIn() { return !User().id.empty(); }
    /// Empty while signed out.
    static const Identity& User() { return Current().m_user; }
    static void SignIn(Completion completion);
    /// Takes effect at once.
    static void SignOut(Completion completion);

    static void LoadAchievements(AchievementsCompletion completion);
    static std::optional<Achievement> FindAchievement(const std::string& id);
    /// 0 for an unknown achievement.
    static int StepsOf(const std::string& id);
    static std::optional<std::int64_t> BestScore(const std::string& leaderboard);

    // Neither progress nor a score ever falls.
    static void ReportProgress(std::string id, double percent, Completion completion);
    static void ReportScore(std::string leaderboard, std::int64_t score, Completion completion);

    static void ShowAchievements();
    static void ShowLeaderboard(const std::string& leaderboard);

    Catalogue catalogue;
    bool isAvailable = true;
    Outcome signInOutcome = Outcome::Succeed;
    /// Of loads and reports.
    Outcome requestOutcome = Outcome::Succeed;
    /// Oldest first, such as "sign in", "progress ID 90" and "score ID 120".
    std::vector<std::string> requests;

private:
    static std::string StoreKey(std::string_view kind, std::string_view id);
    /// Runs `work` if the request is to succeed and concerns something known, and then completes it.
    static void Serve(std::string request, bool isKnown, const std::function<void()>& work, Completion completion);

    Identity m_user;
};

}  // namespace zq::device
