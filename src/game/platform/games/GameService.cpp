/*
 * Signs the player in to the platform's game service and reports achievements and scores to it. A
 * report first asks PlatformManager whether the player is signed in, and is either queued or sent.
 * A successful sign-in loads the platform's achievements and then replays the queue. The list of
 * cleared achievements, kept in memory and in saved text, ties these paths together: loading and
 * reporting add to it, and it spares completed achievements further reports.
 */
#include "game/platform/games/GameService.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Text.h"
#include "device/Phone.h"
#include "device/accounts/PlayerRecords.h"
#include "game/ads/AdsManager.h"
#include "game/ads/CustomBannerAd.h"
#include "game/frame/G.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/frame/settings/GameSettings.h"
#include "game/net/Net_ST.h"
#include "game/platform/Pending.h"
#include "game/platform/PlatformManager.h"

namespace zq {
namespace {

using device::PlayerRecords;
using Result = PlayerRecords::Result;

constexpr std::string_view kClearedAchievementsKey = "ClearedAchievements";
constexpr std::string_view kReportProgress = "ReportProgressWithGlobalID";

void LogResult(std::string_view operation, const Result& result) {
    Log::Info("Corvex: {} {}", operation, result.IsSuccess() ? "Success" : "Error: " + result.error);
}

void Trace(std::string_view name, const auto& value) {
    if (BuildSettings::IsTestBuild()) Log::Info("Corvex: {}: {}", name, value);
}

// The key must be one that FindAchievement knows, because value() throws on an empty optional, in
// any build.
void TraceProgress(std::string_view moment, const std::string& key) {
    const PlayerRecords::Achievement achievement = PlayerRecords::FindAchievement(key).value();
    Trace(fmt::format("{} achievement.Completed", moment), achievement.IsCompleted());
    Trace(fmt::format("{} achievement.PercentageCompleted", moment), achievement.percent);
}

void HideBanner() {
    G::Ads().BannerAd()->Hide(GameService::BannerAdHideTime);
}

PlayerRecords::Catalogue CatalogueOf(const GameSettings& settings) {
    PlayerRecords::Catalogue catalogue;
    for (const auto& [key, achievement] : settings.AchievementTable) {
        catalogue.achievementSteps[key] = achievement.StepCount;
    }
    for (const auto& [key, leaderboard] : settings.LeaderboardTable) catalogue.leaderboards.push_back(key);
    return catalogue;
}

}  // namespace

void GameService::Init() {
    PlayerRecords::Current().catalogue = CatalogueOf(G::GameSettings());
    // The list is stored as comma-separated text, so an achievement key must not contain a comma.
    _clearedAchievements = Split(Net_ST::I().LOADTEXT(kClearedAchievementsKey), ",");
}

bool GameService::IsAvailable() const {
    return PlayerRecords::IsAvailable();
}

bool GameService::IsAuth() const {
    return PlayerRecords::IsSignedIn();
}

std::string GameService::GetId() const {
    return PlayerRecords::User().id;
}

Routine GameService::ProcessGetSocialInfo(std::shared_ptr<SocialInfo> info) {
    if (!info) co_return;
    info->Id = PlayerRecords::User().id;
    info->Name = PlayerRecords::User().name;
}

Routine GameService::ProcessAuth(std::shared_ptr<AuthResult> authResult) {
    // A caller that does not want the result gets a throwaway one, so the code below can write to
    // it without checking.
    if (!authResult) authResult = std::make_shared<AuthResult>();
    // That platform offers its sign-in once in a run.
    if (device::Phone::Current().platform == device::Platform::Ios && _lastAuthResult) {
        *authResult = {.IsSuccess = *_lastAuthResult, .IsGameCenterFail = !*_lastAuthResult};
        // After an earlier failure the answer is IsSuccess false and IsGameCenterFail true.
        // Neither the loading nor the replay runs again on this path.
        co_return;
    }

    *authResult = {};
    const Pending<Result> signIn;
    PlayerRecords::SignIn(signIn);
    // There is no time limit here, so once this returns the answer is there and signIn.Get() can
    // be dereferenced.
    co_await signIn.Arrival();
    // Kept for failures too, as the shortcut above repeats either outcome.
    _lastAuthResult = signIn.Get()->IsSuccess();
    if (!*_lastAuthResult) co_return LogResult("Authenticate", *signIn.Get());

    // Loading comes before the replay, so that achievements the platform already counts as
    // completed are in the cleared list by then. It is started on the platform manager because
    // this class is not a behaviour and cannot start routines itself.
    co_await G::Platform().Start(ProcessLoadAchievements());
    authResult->IsSuccess = true;
    FlushSavedValuesMap();
}

Routine GameService::ProcessLoadAchievements() {
    const Pending<Result> load;
    PlayerRecords::LoadAchievements([this, load](const Result& result, const auto& achievements) {
        // Answers the wait on failure as well, so a list that cannot be loaded is logged and does
        // not undo the sign-in.
        load(result);
        if (!result.IsSuccess()) Log::Info("Corvex: Couldn't load achievement list with error = {}", result.error);
        for (const PlayerRecords::Achievement& achievement : achievements) {
            // AddClearedAchievement does not look for duplicates itself, and this runs after each
            // successful sign-in, so the check keeps the list from growing with repeats.
            if (achievement.IsCompleted() && !IsListedAsCleared(achievement.id)) AddClearedAchievement(achievement.id);
        }
    });
    co_await load.Arrival();
}

void GameService::LogoutAuth() {
    PlayerRecords::SignOut([](const Result& result) { LogResult("SignOut", result); });
}

bool GameService::IsListedAsCleared(const std::string& key) const {
    return std::find(_clearedAchievements.begin(), _clearedAchievements.end(), key) != _clearedAchievements.end();
}

// Appends the key and saves the whole list again, such as "a,b" for a and b, so the saved text
// follows the one in memory.
void GameService::AddClearedAchievement(const std::string& key) {
    _clearedAchievements.push_back(key);
    std::string text;
    for (const std::string& cleared : _clearedAchievements) text += text.empty() ? cleared : "," + cleared;
    Net_ST::I().SAVETEXT(kClearedAchievementsKey, text);
}

void GameService::SetAchievementValue(const std::string& key, int value) {
    Submit(AchievementValue::Make(key, AchievementChangeType::Set, value));
}

void GameService::SetAchievementComplete(const std::string& key) {
    // The value is a filler: ReportComplete takes the key alone.
    Submit(AchievementValue::Make(key, AchievementChangeType::Complete, 0));
}

void GameService::Submit(const AchievementValue& change) {
    // Capturing by reference works because CheckSubmit calls the lambda before it returns; an
    // answer that came later would find the change gone.
    G::Platform().CheckSubmit(G::Platform().GameType(), [&](bool isSignedIn) {
        if (!isSignedIn) return SaveAchievementValue(change);
        if (CheckAchievementCleard(change.Key)) return;
        change.Type == AchievementChangeType::Set ? ReportValue(change.Key, change.Value) : ReportComplete(change.Key);
    });
}

void GameService::ReportValue(const std::string& key, int value) {
    Trace("key", key);
    Trace("value", value);
    const int steps = PlayerRecords::StepsOf(key);
    // Without a step count there is nothing to divide by, so the value is not reported.
    if (steps == 0) return;

    // The platform takes a percentage: 5 of 20 steps is 25. The cast matters, as 1 of 3 would be 0
    // in whole numbers. The key is captured by value because the call-back may outlast the
    // caller's string.
    PlayerRecords::ReportProgress(key, static_cast<double>(value) / steps * 100, [this, key](const Result& result) {
        LogResult(kReportProgress, result);
        const auto achievement = PlayerRecords::FindAchievement(key);
        // Looks at the platform's record after the report, so that the banner makes way once, when
        // this report is what completed the achievement, and not for progress short of that.
        if (!achievement || !achievement->IsCompleted() || IsListedAsCleared(key)) return;
        AddClearedAchievement(key);
        HideBanner();
    });
}

void GameService::ReportComplete(const std::string& key) {
    AddClearedAchievement(key);
    Trace("key", key);
    // An unknown key ends here, before the traces below, which need a record to read.
    if (!PlayerRecords::FindAchievement(key)) return;

    Trace("noOfStepsRequiredToUnlock", PlayerRecords::StepsOf(key));
    TraceProgress("before", key);
    PlayerRecords::ReportProgress(key, 100, [key](const Result& result) {
        LogResult(kReportProgress, result);
        HideBanner();
        Trace("after noOfStepsRequiredToUnlock", PlayerRecords::StepsOf(key));
        TraceProgress("after", key);
    });
}

void GameService::ReportLeaderboardScore(const std::string& key, std::int64_t score) {
    // Follows the same path as an achievement: answered within this call, and saved for later when
    // the player is signed out.
    G::Platform().CheckSubmit(G::Platform().GameType(), [&](bool isSignedIn) {
        if (!isSignedIn) return SaveLeaderboardValue(key, score);
        PlayerRecords::ReportScore(key, score,
                                   [](const Result& result) { LogResult("ReportScoreWithGlobalID", result); });
    });
}

void GameService::ShowAchievementsUi(std::function<void(bool)> resultAction) {
    // Unlike the reports, opening a screen may start a sign-in, so the answer can come long after
    // this method has returned. The action is therefore captured by value, and it hears of a
    // refused sign-in as well.
    G::Platform().CheckLogin(G::Platform().GameType(), [resultAction](bool isSignedIn) {
        if (isSignedIn) PlayerRecords::ShowAchievements();
        if (resultAction) resultAction(isSignedIn);
    });
}

void GameService::ShowLeaderboardUi(const std::string& key) {
    // The key is copied for the same reason; when the sign-in fails, nothing is shown.
    G::Platform().CheckLogin(G::Platform().GameType(), [key](bool isSignedIn) {
        if (isSignedIn) PlayerRecords::ShowLeaderboard(key);
    });
}

}  // namespace zq
