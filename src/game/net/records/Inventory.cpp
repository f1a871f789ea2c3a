#include "game/net/records/Inventory.h"

#include "base/Json.h"
#include "base/Numbers.h"

namespace zq {
namespace {

using Json = nlohmann::json;

int WholeNumber(const Json& value) {
    return ParseInt(value.is_string() ? value.get<std::string>() : value.dump());
}

int Amount(const Json& record, const std::string& key) {
    return WholeNumber(record.value(key, Json(0)));
}

ItemPrice ReadPrice(const Json& record) {
    return {.uid = WholeNumber(record.at("uid")),
            .is_buy = record.value("is_buy", false),
            .buy_gem = Amount(record, "buy_gem"),
            .buy_gold = Amount(record, "buy_gold"),
            .buy_heart = Amount(record, "buy_heart"),
            .is_sell = record.value("is_sell", false),
            .sell_gem = Amount(record, "sell_gem"),
            .sell_gold = Amount(record, "sell_gold"),
            .sell_heart = Amount(record, "sell_heart")};
}

}  // namespace

Inventory Inventory::Parse(std::string_view json) {
    const Json root = ParseJson<Json>(json);
    Inventory inventory{.max = Amount(root, "max")};
    for (const Json& entry : root.value("item_list", Json::array())) {
        inventory.item_list.push_back({.id = WholeNumber(entry.at("id")), .count = Amount(entry, "count")});
    }
    return inventory;
}

OrderedMap<int, ItemPrice> ItemPrice::ParseTable(std::string_view json) {
    const Json root = ParseJson<Json>(json);
    if (!root.is_array()) throw FormatError("the price table is no list");

    OrderedMap<int, ItemPrice> table;
    for (const Json& record : root) {
        const ItemPrice price = ReadPrice(record);
        if (table.Contains(price.uid)) throw FormatError("two prices for the item " + std::to_string(price.uid));
        table[price.uid] = price;
    }
    return table;
}

}  // namespace zq
