#pragma once

#include <string>
#include <string_view>

#include "base/OrderedMap.h"

namespace zq {

/// A bundle of items that the server sells at a discount, for a time.
struct Package {
    /// By `pid`, in the order of the list; of two with one `pid` the later stands. Throws unless it is a JSON array
    /// of such records.
    static OrderedMap<std::string, Package> ParseList(std::string_view json);

    std::string pid;
    std::string name;
    std::string desc;
    int buy_gem = 0;
    int buy_gold = 0;
    int buy_heart = 0;
    /// The end of the sale, as "yyyy-MM-dd[HH]".
    std::string date_limite;
    /// The discount in percent.
    int cost_per = 0;
    std::string img_url;
    std::string info_url;
    /// The contents, as "101:2,203:1".
    std::string data;
};

}  // namespace zq
