/*
 * Reads goods from text, writes them back in the same form, and adds them up.
 */
#include "server/Goods.h"

#include <fmt/core.h>

#include "base/Numbers.h"
#include "base/Text.h"

namespace zq::server {

Goods ParseGoods(std::string_view text) {
    Goods goods;
    if (text.empty()) return goods;
    for (const std::string& entry : Split(text, ",")) {
        const std::vector<std::string> pieces = Split(entry, ":");
        // A missing, extra or unreadable piece becomes 0, so that the check below refuses it
        // together with amounts under 1.
        const int amount = pieces.size() == 2 ? TryParseInt(pieces[1]).value_or(0) : 0;
        if (amount < 1) throw FormatError(fmt::format("\"{}\" is not a name and an amount", entry));
        // A name given twice adds up: "gem:30,gem:5" gives 35 of gem.
        goods[pieces[0]] += amount;
    }
    return goods;
}

std::string FormatGoods(const Goods& goods) {
    std::vector<std::string> entries;
    for (const auto& [name, amount] : goods) entries.push_back(fmt::format("{}:{}", name, amount));
    return Join(entries, ",");
}

void AddGoods(Goods& sum, const Goods& more, std::int64_t times) {
    // 30 with `times` 3 adds 90; a negative `times` subtracts.
    for (const auto& [name, amount] : more) sum[name] += amount * times;
}

}  // namespace zq::server
