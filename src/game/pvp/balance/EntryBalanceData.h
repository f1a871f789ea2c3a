#pragma once

#include <string>

#include "base/OrderedMap.h"

namespace zq {

/// The server's league tables. Each flag says that its public value has arrived.
struct EntryBalanceData {
    using Table = OrderedMap<std::string, int>;

    bool Inited() const { return entryInited && priceInited && rewardInited; }

    /// What opens the leagues: stage marks named "StageClear", and prices named "Cash".
    Table EntryDictionary;
    // League by league, whatever their names.
    Table PriceDictionary;
    Table RewardDictionary;

    bool entryInited = false;
    bool priceInited = false;
    bool rewardInited = false;
};

}  // namespace zq
