#pragma once

#include <cstdint>
#include <iosfwd>

namespace zq::drive {

struct Survey {
    // Maps are counted from 1, as the player sees them.
    int first = 1;
    int last = 500;
    int every = 1;
    /// A stage must be cleared within so many games.
    int tries = 12;
    /// So many games are played on each stage even after a win. The win rates come from these alone.
    int samples = 1;
    int jobs = 1;
    std::uint64_t seed = 1;
    bool listsEachMap = false;
};

// Both print a table, and start processes as `PlayApart` does.

/// Whether the bot cleared every stage, with no error and no endless turn in any game.
bool SurveyStages(const Survey& survey, std::ostream& out);
/// Fires a fan of single shots at each duel map, and answers whether all of them ended without an error.
bool SurveyDuelMaps(const Survey& survey, std::ostream& out);

}  // namespace zq::drive
