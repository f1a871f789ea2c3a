/*
 * Sets up the AI opponent for one match: a random percentage from the league's band, and random
 * patterns from a range of the server's list. TargetBlocks later turns the percentage into a
 * number of blocks.
 */
#include "game/pvp/balance/AI_PatternChain.h"

#include <array>

#include "base/Log.h"
#include "base/Numbers.h"
#include "engine/scene/Dice.h"

namespace zq {
namespace {

constexpr std::array kLeastPercentage{40, 50, 60, 70, 80};
constexpr int kPercentageSpread = 10;

// League 3 draws from 60 to 70, both included. A league outside 1 to 5 gets the band of league 1.
int DrawPercentage(int league) {
    const bool isKnown = league >= 1 && league <= std::ssize(kLeastPercentage);
    const int least = kLeastPercentage[isKnown ? league - 1 : 0];
    return Dice::Range(least, least + kPercentageSpread + 1);
}

}  // namespace

AI_PatternChain::AI_PatternChain(int patternCount, std::span<const AI_Pattern> baseAiPatterns, int minIndex,
                                 int maxIndex, int leagueID)
    : percentage(DrawPercentage(leagueID)), rangeMinimumIndex(minIndex), rangeMaximumIndex(maxIndex) {
    if (patternCount <= 0) return;
    // The draw below uses an unchecked subscript, so both ends are checked first.
    if (minIndex < 0 || minIndex > maxIndex || maxIndex >= std::ssize(baseAiPatterns)) {
        Log::Error("[PVP] patterns {} to {} lie outside the list of {}", minIndex, maxIndex, baseAiPatterns.size());
        return;
    }
    while (Count() < patternCount) _patternList.push_back(baseAiPatterns[Dice::Range(minIndex, maxIndex + 1)]);
}

int AI_PatternChain::TargetBlocks(int allBlocks) const {
    // The leagues are tuned to single precision, in which 53 % of 100 blocks is 52.
    const float share = static_cast<float>(percentage) / 100;
    // The fraction is dropped: 50 % of 75 blocks gives 37.
    return TruncateToInt(share * static_cast<float>(allBlocks));
}

}  // namespace zq
