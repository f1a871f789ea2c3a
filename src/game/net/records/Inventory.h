#pragma once

#include <string_view>
#include <vector>

#include "base/OrderedMap.h"

// The server sends these as JSON. `Parse` throws when the text has another shape; a missing amount reads as 0.

namespace zq {

struct Inventory {
    /// One id may stand in several entries.
    struct Entry {
        int id = 0;
        int count = 0;
    };

    static Inventory Parse(std::string_view json);

    int max = 0;
    std::vector<Entry> item_list;
};

/// What one piece of an item costs and fetches. An amount below 1 means not in that currency.
struct ItemPrice {
    /// By `uid`, in the order of the list.
    static OrderedMap<int, ItemPrice> ParseTable(std::string_view json);

    int uid = 0;
    bool is_buy = false;
    int buy_gem = 0;
    int buy_gold = 0;
    int buy_heart = 0;
    bool is_sell = false;
    int sell_gem = 0;
    int sell_gold = 0;
    int sell_heart = 0;
};

}  // namespace zq
