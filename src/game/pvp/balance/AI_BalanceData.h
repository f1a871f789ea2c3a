#pragma once

#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "game/pvp/balance/AI_PatternChain.h"

namespace zq {

/// The server's tuning of the AI opponent. Each flag says that its public value has arrived.
struct AI_BalanceData {
    struct Range {
        int min = 0;
        int max = 0;
    };
    using RangeTable = OrderedMap<std::string, Range>;

    bool Inited() const {
        return timeInited && patternCountInited && chainDataCountInited && listInited && rangeInited && mapInited;
    }

    bool timeInited = false;
    bool patternCountInited = false;
    bool chainDataCountInited = false;
    bool listInited = false;
    bool rangeInited = false;
    bool mapInited = false;

    int PatternChangeTime = 0;
    int PatternCount = 0;
    /// How many patterns the AI draws for a match.
    int PatternChainDataCount = 0;
    std::vector<AI_Pattern> PatternList;
    /// Indexes into `PatternList`, league by league.
    RangeTable PatternRange;
    RangeTable MapRange;
};

}  // namespace zq
