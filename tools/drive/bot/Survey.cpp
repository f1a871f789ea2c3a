/*
 * Plays the bot over a range of stages or duel maps and prints tables of how it fared. Both
 * surveys drive a Tournament round by round: each round collects the maps that still want a game,
 * has PlayApart run them in child processes, and files the outcomes under their map. When the
 * rounds are over, the stages are summed into Tally lines, while the duel shots are sorted to read
 * off deciles. A map whose game failed drops out of later rounds and makes the whole survey answer
 * false.
 */
#include "drive/bot/Survey.h"

#include <algorithm>
#include <map>
#include <set>

#include <fmt/ostream.h>

#include "drive/Driver.h"
#include "drive/bot/Aim.h"
#include "drive/bot/Bot.h"
#include "drive/bot/Workers.h"
#include "game/player/HackBlocker.h"

namespace zq::drive {
namespace {

constexpr int kStagesPerLine = 50;
constexpr int kDuelShots = 21;

/// The games played on each map, by its number from 1.
using Games = std::map<int, std::vector<Outcome>>;
using Play = Outcome (*)(Bot& bot, int mapIndex, int round);

class Tournament {
public:
    // Gives each chosen map an empty list up front, as PlayRound finds its maps by walking
    // `games`. With first 1, every 50 and last 500 these are 1, 51, and so on to 451. The survey
    // and the stream are held by reference and must outlive the tournament.
    Tournament(const Survey& survey, int last, Play play, std::ostream& out)
        : m_survey(survey), m_play(play), m_out(out) {
        for (int map = survey.first; map <= last; map += survey.every) games[map];
    }

    /// One more game on each map that wants it.
    void PlayRound(int round, const std::function<bool(const std::vector<Outcome>&)>& wantsMore) {
        std::vector<int> maps;
        for (const auto& [map, played] : games) {
            if (!failed.contains(map) && wantsMore(played)) maps.push_back(map);
        }
        // PlayOne runs in a forked child, so whatever it changed in this object would be lost.
        // Results come back through `outcomes` alone, in the order of `maps`.
        const auto outcomes =
            PlayApart(static_cast<int>(maps.size()), m_survey.jobs,
                      [&](int game, const auto& folder) { return PlayOne(maps[game], round, folder); });
        for (std::size_t game = 0; game < maps.size(); ++game) {
            // A failed game adds a blank outcome, so a map's list has one entry for each round it
            // was played in.
            games[maps[game]].push_back(outcomes[game].value_or(Outcome{}));
            if (outcomes[game]) continue;
            fmt::print(m_out, "map {}: game {} failed\n", maps[game], round + 1);
            failed.insert(maps[game]);
        }
    }

    Games games;
    /// The maps on which a game went wrong. They are not played again.
    std::set<int> failed;

private:
    Outcome PlayOne(int map, int round, const std::filesystem::path& dataFolder) const {
        // Depends on the survey's seed, the map and the round, but not on the number of jobs. The
        // map's number is mixed before the round is added, or map 1 in round 1 would share its
        // seed with map 2 in round 0.
        const std::uint64_t seed = Random(Random(m_survey.seed + map).Next() + round).Next();
        Driver driver({.dataFolder = dataFolder, .seed = seed});
        // The complement gives the bot another seed than the game's.
        Bot bot(driver, ~seed);
        return m_play(bot, map - 1, round);
    }

    const Survey& m_survey;
    Play m_play;
    std::ostream& m_out;
};

bool AnyWon(const std::vector<Outcome>& games) {
    return std::ranges::any_of(games, &Outcome::won);
}

/// Sums over one stage or many.
struct Tally {
    void Add(const std::vector<Outcome>& played, int samples) {
        // Only the first `samples` rounds count towards the win rate, since later ones are played
        // just where no win has come yet. With one sample, two losses and then a win give 0 of 1
        // sampled, but 1 win and 3 tries.
        for (int round = 0; round < std::ssize(played); ++round) {
            const Outcome& game = played[round];
            longestTurn = std::max(longestTurn, game.longestTurn);
            sampled += round < samples ? 1 : 0;
            if (!game.won) continue;
            sampledWins += round < samples ? 1 : 0;
            ++wins;
            turns += game.turns;
            seconds += game.seconds;
        }
        // Without a win the search ends past the last game, so 12 losses would give 13. The
        // minimum below brings that back to 12.
        const auto tries = std::ranges::find_if(played, &Outcome::won) - played.begin() + 1;
        mostTries = std::max(mostTries, static_cast<int>(std::min(tries, std::ssize(played))));
    }

    void Print(std::ostream& out, const std::string& stages) const {
        const double perWin = 1.0 / std::max(wins, 1);
        fmt::print(out, "{:>9} {:>6.0f} % {:>10} {:>6.1f} {:>6.0f} s {:>10.0f} s\n", stages,
                   100.0 * sampledWins / sampled, mostTries, turns * perWin, seconds * perWin, longestTurn);
    }

    int sampled = 0;
    int sampledWins = 0;
    int wins = 0;
    int mostTries = 0;
    int turns = 0;
    double seconds = 0;
    double longestTurn = 0;
};

void PrintStages(const Games& games, int samples, int stagesPerLine, std::ostream& out) {
    std::map<int, Tally> lines;
    for (const auto& [stage, played] : games) lines[(stage - 1) / stagesPerLine].Add(played, samples);
    out << "   stages win rate most tries  turns   length longest turn\n";
    for (const auto& [line, tally] : lines) {
        const int last = (line + 1) * stagesPerLine;
        tally.Print(out,
                    stagesPerLine == 1 ? fmt::to_string(last) : fmt::format("{}-{}", last - stagesPerLine + 1, last));
    }
}

Outcome PlayStage(Bot& bot, int stage, int /*round*/) {
    bot.EnterStage(stage);
    return bot.PlayGame();
}

Outcome FireDuelShot(Bot& bot, int map, int round) {
    // Off centre, or each shot on a symmetrical map would only repeat its mirror image.
    constexpr double kOffset = 0.25;
    bot.EnterDuelMap(map);
    // Round 0 aims at about -0.976 of the widest angle and round 20 at 0.929, whose mirror image
    // falls between rounds 0 and 1.
    bot.PlayTurn(kWidestAim * (2 * (round + kOffset) / kDuelShots - 1));
    return bot.SoFar();
}

}  // namespace

bool SurveyStages(const Survey& survey, std::ostream& out) {
    Tournament tournament(survey, survey.last, PlayStage, out);
    for (int round = 0; round < std::max(survey.tries, survey.samples); ++round) {
        // All stages play the sampled rounds. After those, only stages without a win go on.
        tournament.PlayRound(round, [&](const auto& played) { return round < survey.samples || !AnyWon(played); });
    }
    if (survey.listsEachMap) PrintStages(tournament.games, survey.samples, 1, out);
    PrintStages(tournament.games, survey.samples, kStagesPerLine, out);

    bool areAllCleared = true;
    for (const auto& [stage, played] : tournament.games) {
        if (AnyWon(played)) continue;
        fmt::print(out, "stage {} was not cleared in {} tries\n", stage, played.size());
        areAllCleared = false;
    }
    // A stage may have been won before a later game failed, so the failures are checked on their
    // own.
    return areAllCleared && tournament.failed.empty();
}

bool SurveyDuelMaps(const Survey& survey, std::ostream& out) {
    Tournament tournament(survey, std::min(survey.last, HackBlocker::mapFileCount), FireDuelShot, out);
    for (int round = 0; round < kDuelShots; ++round) tournament.PlayRound(round, [](const auto&) { return true; });

    const auto printLine = [&](const std::string& maps, std::vector<Outcome> shots) {
        if (shots.empty()) return;
        std::ranges::sort(shots, {}, &Outcome::shareBroken);
        // The shots are in rising order, so 21 of them give indices 2, 10 and 18 for the three
        // columns.
        const auto decile = [&](std::size_t tenths) { return 100 * shots[shots.size() * tenths / 10].shareBroken; };
        fmt::print(out, "{:>5} {:>7.0f} % {:>6.0f} % {:>7.0f} % {:>11.0f} s\n", maps, decile(1), decile(5), decile(9),
                   std::ranges::max(shots, {}, &Outcome::longestTurn).longestTurn);
    };
    out << "  map  poor aim  average  good aim  longest shot\n";
    std::vector<Outcome> all;
    for (const auto& [map, shots] : tournament.games) {
        if (survey.listsEachMap) printLine(fmt::to_string(map), shots);
        all.insert(all.end(), shots.begin(), shots.end());
    }
    printLine("all", std::move(all));
    return tournament.failed.empty();
}

}  // namespace zq::drive
