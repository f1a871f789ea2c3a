#include <algorithm>
#include <array>
#include <optional>

#include <fmt/core.h>

#include "base/Text.h"
#include "server/store/Mailbox.h"
#include "server/topics/Topics.h"

namespace zq::server {
namespace {

constexpr int kLongestPage = 100;
constexpr int kLongestFlag = 16;
constexpr int kEverybody = -1;

/// In the order of `Content::RankReward::Condition`.
constexpr std::array kConditionWords{"A% 이내", "A점 이상", "A위 이내", "A위 이외"};

/// Weeks end on Monday at 00:00 UTC.
std::int64_t EndOfWeek(const World& world) {
    constexpr int kDaysPerWeek = 7;
    constexpr int kFirstMonday = 4;
    const std::int64_t daysGone = (world.Today() + kDaysPerWeek - kFirstMonday) % kDaysPerWeek;
    return (world.Today() - daysGone + kDaysPerWeek) * kSecondsPerDay;
}

/// The stored end of the week that is running, which only moves on: a clock set back keeps it, so that the week that
/// it stands for closes once, when that moment comes.
std::optional<std::int64_t> StoredEnd(World& world, std::string_view ranking) {
    const auto period = world.db.Row("SELECT ends FROM ranking_periods WHERE ranking = ?", ranking);
    if (!period) return std::nullopt;
    return period->Number(0);
}

std::int64_t EndOfRunningWeek(World& world, std::string_view ranking) {
    return std::max(StoredEnd(world, ranking).value_or(0), EndOfWeek(world));
}

std::string EndOfPeriod(World& world, std::string_view name, const Content::Ranking& ranking) {
    return ranking.paysWeekly ? FormatMoment(EndOfRunningWeek(world, name), "yyyy-MM-dd-HH") : "";
}

/// Account and points, best first. Of two equal scores the older account's leads.
std::vector<Record> Standings(World& world, std::string_view ranking, int start, int length) {
    return world.db.Rows(
        "SELECT account, points FROM scores WHERE ranking = ? ORDER BY points DESC, account LIMIT ? OFFSET ?", ranking,
        length, start);
}

/// The client works this out too, to show what a standing would earn.
bool Earns(const Content::RankReward& reward, std::int64_t rank, std::int64_t players, std::int64_t points) {
    using enum Content::RankReward::Condition;
    switch (reward.condition) {
        case TopPercent: return rank * 100 / players <= reward.threshold;
        case PointsAtLeast: return points >= reward.threshold;
        case RankWithin: return rank <= reward.threshold;
        case RankBeyond: return rank > reward.threshold;
    }
    return false;
}

Goods Prize(const Content::RankReward& reward) {
    return {{std::string(kStars), reward.stars}};
}

void CloseWeek(World& world, std::string_view name, const Content::Ranking& ranking) {
    const std::vector<Record> standings = Standings(world, name, 0, kEverybody);
    std::int64_t rank = 0;
    for (const Record& standing : standings) {
        ++rank;
        const auto earned = std::ranges::find_if(ranking.rewards, [&](const auto& reward) {
            return Earns(reward, rank, std::ssize(standings), standing.Number(1));
        });
        if (earned == ranking.rewards.end()) continue;
        Mailbox(Player(world, standing.Number(0))).PostVoucher(wire::kRankRewardTitle, Prize(*earned));
    }
    if (ranking.clearsWeekly) world.db.Run("DELETE FROM scores WHERE ranking = ?", name);
}

Fields Schedule(Request& request) {
    const std::string name = request.Text();
    const Content::Ranking& ranking = Required(request.world.content.rankings.Find(name));
    Fields schedule{ranking.rewards.size()};
    for (const auto& reward : ranking.rewards) {
        schedule.Add(kConditionWords.at(static_cast<std::size_t>(reward.condition)), reward.threshold,
                     FormatGoods(Prize(reward)));
    }
    return schedule.Add(EndOfPeriod(request.world, name, ranking));
}

/// `rank:points`. A player without points has no rank, which reads as 0.
std::string OwnStanding(const Player& player, std::string_view ranking) {
    const std::optional<int> points = player.Points(ranking);
    if (!points) return "0:0";
    const std::int64_t ahead = player.world.db.Number(
        "SELECT count(*) FROM scores WHERE ranking = ? AND (points > ?2 OR points = ?2 AND account < ?)", ranking,
        *points, player.id);
    return fmt::format("{}:{}", ahead + 1, *points);
}

Fields Page(Request& request) {
    World& world = request.world;
    const std::string name = request.Text();
    const Content::Ranking& ranking = Required(world.content.rankings.Find(name));
    const int start = request.Int();
    const std::vector<Record> standings = Standings(world, name, start, std::clamp(request.Int(), 0, kLongestPage));
    // The flag is the only private value that a ranking gives away.
    const bool withFlags = request.Verbatim() == "flag";
    Require(withFlags || request.Verbatim().empty());

    Fields page{OwnStanding(request.Sender(), name),
                world.db.Number("SELECT count(*) FROM scores WHERE ranking = ?", name), standings.size()};
    for (const Record& standing : standings) {
        const Player player(world, standing.Number(0));
        page.Add(player.Nick(), standing.Number(1));
        if (withFlags) page.Add(WithoutDisguising(Utf16Prefix(player.Value("flag"), kLongestFlag)));
    }
    if (withFlags) page.Add(EndOfPeriod(world, name, ranking));
    return page;
}

}  // namespace

void CloseFinishedWeeks(World& world) {
    for (const auto& [name, ranking] : world.content.rankings) {
        if (!ranking.paysWeekly) continue;
        // A clock that jumps past several weeks closes the one that was running, on its standings: nobody played in
        // the weeks between.
        const std::optional<std::int64_t> ends = StoredEnd(world, name);
        if (ends && *ends <= world.now) CloseWeek(world, name, ranking);
        world.db.Run("REPLACE INTO ranking_periods VALUES (?, ?)", name, EndOfRunningWeek(world, name));
    }
}

Commands RankingCommands() {
    return {{"rank_msg", Schedule}, {"rank_my", Page}};
}

}  // namespace zq::server
