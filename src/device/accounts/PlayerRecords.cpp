/*
 * Signs the player in to a derived account and keeps that account's progress and best scores as
 * text in the preferences. Loads and reports go through `Serve`, which logs the request, does the
 * work at once and leaves only the answer for later. The sheets read the same stored values
 * directly, so they show a report as soon as it is made. What is known is decided by the
 * catalogue, which has to be filled in first.
 */
#include "device/accounts/PlayerRecords.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Typography.h"
#include "device/services/Dialogs.h"
#include "device/services/Sheet.h"
#include "device/services/Wording.h"
#include "device/storage/Preferences.h"

namespace zq::device {
namespace {

constexpr std::string_view kProgress = "progress";
constexpr std::string_view kScore = "score";

/// The catalogue has no display names, so "first_steps" is shown as "First steps".
std::string Caption(std::string_view id) {
    std::string caption = Replace(id, "_", " ");
    // Only an ASCII small letter is changed: 'f' is 102, and adding 'A' - 'a', which is -32, gives
    // 70, 'F'. An id that begins with a digit stays as it is.
    if (!caption.empty() && caption[0] >= 'a' && caption[0] <= 'z') caption[0] += 'A' - 'a';
    return caption;
}

}  // namespace

void PlayerRecords::SignIn(Completion completion) {
    Current().requests.emplace_back("sign in");
    // The outcome is chosen now, not when the answer comes, so a later change of `signInOutcome`
    // does not affect this request.
    AnswerLater(IsAvailable() ? Current().signInOutcome : Outcome::Fail,
                [completion = std::move(completion)](Outcome outcome) {
                    // Signing in again while signed in still completes, but shows no second toast.
                    if (outcome == Outcome::Succeed && !IsSignedIn()) {
                        Current().m_user = Identity::For(kRecordsService);
                        const std::string name = KeptOnOneLine(User().name);
                        Dialogs::Toast(Wording::Of("모의 게임 서비스: {0} 계정으로 로그인했습니다", name));
                    }
                    completion({ErrorOf(outcome)});
                });
}

void PlayerRecords::SignOut(Completion completion) {
    Current().requests.emplace_back("sign out");
    // Clearing the id is what signs out, as `IsSignedIn` looks at nothing else.
    Current().m_user = {};
    AnswerLater(Outcome::Succeed, [completion = std::move(completion)](Outcome) { completion({}); });
}

void PlayerRecords::LoadAchievements(AchievementsCompletion completion) {
    // Reads the progress when the answer comes, so reports made in between are included. After a
    // failure the completion gets an empty list along with the error.
    auto list = [completion = std::move(completion)](const Result& result) {
        std::vector<Achievement> all;
        for (const auto& [id, steps] : Current().catalogue.achievementSteps) {
            // The id comes from the catalogue itself, so `FindAchievement` has a value here.
            if (result.IsSuccess()) all.push_back(*FindAchievement(id));
        }
        completion(result, all);
    };
    // There is nothing to store and no id to check, so the work is empty and the request counts as
    // known.
    Serve(
        "load", true, [] {}, std::move(list));
}

std::optional<PlayerRecords::Achievement> PlayerRecords::FindAchievement(const std::string& id) {
    if (!Current().catalogue.achievementSteps.Contains(id)) return std::nullopt;
    // Progress that is missing or cannot be parsed counts as 0, so each achievement in the
    // catalogue can be found before anything is reported.
    return Achievement{id, TryParseDouble(Preferences::GetString(StoreKey(kProgress, id))).value_or(0)};
}

int PlayerRecords::StepsOf(const std::string& id) {
    const int* steps = Current().catalogue.achievementSteps.Find(id);
    return steps ? *steps : 0;
}

std::optional<std::int64_t> PlayerRecords::BestScore(const std::string& leaderboard) {
    return TryParseInt64(Preferences::GetString(StoreKey(kScore, leaderboard)));
}

void PlayerRecords::ReportProgress(std::string id, double percent, Completion completion) {
    const auto keep = [id, percent] {
        // `Serve` calls this only for a known id, so `value()` does not throw. With 40 stored, a
        // report of 30 or 40 changes nothing, and one of 120 is stored as 100.
        if (percent <= FindAchievement(id).value().percent) return;
        Preferences::SetString(StoreKey(kProgress, id), fmt::format("{}", std::min(percent, 100.0)));
    };
    Serve(fmt::format("{} {} {}", kProgress, id, percent), FindAchievement(id).has_value(), keep,
          std::move(completion));
}

void PlayerRecords::ReportScore(std::string leaderboard, std::int64_t score, Completion completion) {
    const auto keep = [leaderboard, score] {
        // Without a stored score the new one stands in for the best, so a first score of -5 is
        // kept as -5 and not raised to 0. After 120, a report of 90 writes 120 again.
        const std::int64_t best = std::max(BestScore(leaderboard).value_or(score), score);
        Preferences::SetString(StoreKey(kScore, leaderboard), std::to_string(best));
    };
    const std::vector<std::string>& known = Current().catalogue.leaderboards;
    const bool isKnown = std::find(known.begin(), known.end(), leaderboard) != known.end();
    Serve(fmt::format("{} {} {}", kScore, leaderboard, score), isKnown, keep, std::move(completion));
}

void PlayerRecords::ShowAchievements() {
    Current().requests.emplace_back("show achievements");
    Sheet::Content content{.title = "업적", .text = User().name, .pausesGame = true};
    for (const auto& [id, steps] : Current().catalogue.achievementSteps) {
        // Rounded down, so that 99.9 shows as 99 % and only a completed achievement shows 100 %.
        content.rows.push_back({Caption(id), fmt::format("{} %", FloorToInt(FindAchievement(id)->percent))});
    }
    Sheet::Show(std::move(content));
}

void PlayerRecords::ShowLeaderboard(const std::string& leaderboard) {
    Current().requests.push_back("show " + leaderboard);
    Sheet::Content content{.title = "리더보드", .text = "아직 기록된 점수가 없습니다.", .pausesGame = true};
    // The text above stays when nothing is stored. Otherwise the board has a single row, the
    // player's own.
    if (const std::optional<std::int64_t> best = BestScore(leaderboard)) {
        content.text = "이 기기에서 세운 최고 기록";
        content.rows.push_back({User().name, std::to_string(*best)});
    }
    Sheet::Show(std::move(content));
}

std::string PlayerRecords::StoreKey(std::string_view kind, std::string_view id) {
    // The account's name is part of the key, which keeps accounts on one device apart. While
    // signed out that part is empty.
    return fmt::format("device/records/{}/{}/{}", User().name, kind, id);
}

void PlayerRecords::Serve(std::string request, bool isKnown, const std::function<void()>& work, Completion completion) {
    Current().requests.push_back(std::move(request));
    // Kept for the answer, so signing in or out before the next frame does not change how this
    // request ends.
    const bool isSignedIn = IsSignedIn();
    if (isSignedIn && isKnown && Current().requestOutcome == Outcome::Succeed) work();
    AnswerLater(Current().requestOutcome, [isSignedIn, isKnown, completion = std::move(completion)](Outcome outcome) {
        // Being signed out hides an unknown id, and both hide the configured outcome.
        completion({!isSignedIn ? "not signed in" : !isKnown ? "unknown id" : ErrorOf(outcome)});
    });
}

}  // namespace zq::device
