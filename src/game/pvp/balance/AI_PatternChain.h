#pragma once

#include <span>
#include <vector>

namespace zq {

struct AI_Pattern {
    float decreaseDelay = 0;
    float destroyBlockValue = 0;
};

/// How the AI opponent plays one match. Only `percentage` shapes its play; the patterns are carried along.
class AI_PatternChain {
public:
    AI_PatternChain() = default;
    /// Draws the percentage for that league, and then `patternCount` patterns between the two indexes, both included.
    /// A range that leaves `baseAiPatterns` is logged, and draws none.
    AI_PatternChain(int patternCount, std::span<const AI_Pattern> baseAiPatterns, int minIndex, int maxIndex,
                    int leagueID);

    const AI_Pattern& Item(int index) const { return _patternList.at(index); }
    int Count() const { return static_cast<int>(_patternList.size()); }
    int LastIndex() const { return Count() - 1; }

    /// How many of a map's blocks the AI breaks.
    int TargetBlocks(int allBlocks) const;

    int percentage = 0;
    int rangeMinimumIndex = 0;
    int rangeMaximumIndex = 0;

private:
    std::vector<AI_Pattern> _patternList;
};

}  // namespace zq
