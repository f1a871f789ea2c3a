/*
 * Answers the shop's requests: price table, holdings, trades, timed packages and gacha draws.
 * Purchases, sales and packages all come down to goods received and goods given, which `Trade`
 * nets into one change for the wallet. A draw is paid for first and its prize is handed over
 * separately. Prices and prizes come from the server's content, so the client names only what it
 * wants.
 */
#include <algorithm>

#include <fmt/core.h>

#include "base/Numbers.h"
#include "base/Text.h"
#include "server/Version.h"
#include "server/store/Mailbox.h"
#include "server/store/Wallet.h"
#include "server/topics/Topics.h"

namespace zq::server {
namespace {

/// The table is left out when the client's copy is current.
Fields PriceTable(Request& request) {
    const std::string& table = request.world.content.priceTable;
    const std::string version = VersionOf(table);
    return {request.Text() == version ? "" : table, version};
}

Fields Holdings(Request& request) {
    return Wallet(request.Sender()).Holdings();
}

Fields Balances(Request& request) {
    return Wallet(request.Sender()).Balances();
}

Fields Trade(Request& request, Goods received, const Goods& given) {
    // Both sides become one signed list: three items at 10 gold each give +3 of the item and -30
    // gold. `received` is a copy, so the content's own goods stay untouched.
    AddGoods(received, given, -1);
    Wallet wallet(request.Sender());
    if (!wallet.Exchange(received)) return {"fail"};
    return {"ok", wallet.Holdings()};
}

/// What the items cost or fetch together; nothing when one of them has no such price.
std::optional<Goods> Appraise(const Content& content, const Goods& items, Goods Content::Item::*price) {
    Goods sum;
    for (const auto& [id, count] : items) {
        const Content::Item* item = content.items.Find(id);
        // One item without a price fails the whole list, or it would change hands for nothing.
        if (!item || (item->*price).empty()) return std::nullopt;
        AddGoods(sum, item->*price, count);
    }
    return sum;
}

Goods ReadItems(Request& request) {
    const std::string items = request.Text();
    // Commas number one less than entries, so a bound of 3 lets two commas through. Counting comes
    // before parsing, which keeps an oversized list cheap to refuse.
    Require(std::ranges::count(items, ',') < request.world.content.bounds.goodsPerTrade);
    try {
        return ParseGoods(items);
    } catch (const FormatError&) {
        throw Refusal::Invalid;
    }
}

Fields Buy(Request& request) {
    const Goods items = ReadItems(request);
    const auto price = Appraise(request.world.content, items, &Content::Item::price);
    return price ? Trade(request, items, *price) : Fields{"fail"};
}

Fields Sell(Request& request) {
    const Goods items = ReadItems(request);
    const auto proceeds = Appraise(request.world.content, items, &Content::Item::proceeds);
    return proceeds ? Trade(request, *proceeds, items) : Fields{"fail"};
}

bool IsOnSale(const World& world, const Content::Package& package) {
    // The ending second itself is already off sale.
    return world.now < package.ends.UnixSeconds();
}

Fields Packages(Request& request) {
    const std::size_t language = LanguageIndex(request.Language());
    std::vector<std::string> records;
    for (const auto& [id, package] : request.world.content.packages) {
        if (IsOnSale(request.world, package)) records.push_back(request.Located(package.records.at(language)));
    }
    return {'[' + Join(records, ",") + ']'};
}

Fields BuyPackage(Request& request) {
    const Content::Package* package = request.world.content.packages.Find(request.Text());
    // The client may hold an older list, so the end of the sale is checked again here.
    if (!package || !IsOnSale(request.world, *package)) return {"fail"};
    return Trade(request, package->goods, package->price);
}

const std::vector<Content::Prize>& ReadGacha(Request& request) {
    return Required(request.world.content.gachas.Find(request.Text()));
}

Fields GachaOdds(Request& request) {
    const auto& prizes = ReadGacha(request);
    Fields odds{prizes.size()};
    for (const auto& prize : prizes) odds.Add(FormatGoods(prize.goods), prize.weight);
    return odds;
}

const Content::Prize& DrawPrize(Random& random, const std::vector<Content::Prize>& prizes) {
    int total = 0;
    for (const auto& prize : prizes) total = SaturatingAdd(total, prize.weight);

    // The walk below has no end check: it relies on a ticket under the total, and so on a positive
    // total. With weights 5, 3 and 2, ticket 6 passes the first prize, becomes 1 and stops at the
    // second.
    int ticket = random.Range(0, total);
    auto prize = prizes.begin();
    while (ticket >= prize->weight) ticket -= (prize++)->weight;
    return *prize;
}

Fields DrawGacha(Request& request) {
    const auto& prizes = ReadGacha(request);
    // An unknown gacha is refused above, before any payment is taken.
    Require(Wallet(request.Sender()).PayForDraw());
    const Goods& goods = DrawPrize(request.world.random, prizes).goods;
    const Words description = request.world.content.Describe(goods);
    // The draw has been paid for, so a prize that finds no room waits in the mailbox.
    if (!Wallet(request.Sender()).Exchange(goods)) Mailbox(request.Sender()).PostGift({description, {}, goods});
    // The answer is the same whether the prize went to the wallet or the mailbox.
    return {description.In(request.Language())};
}

}  // namespace

Commands ShopCommands() {
    return {
        {"inven|db", PriceTable},   {"inven|now", Holdings},  {"inven|money", Balances},
        {"inven|buy", Buy},         {"inven|sell", Sell},     {"pakage|db", Packages},
        {"pakage|buy", BuyPackage}, {"gacha_msg", GachaOdds}, {"gacha", DrawGacha},
    };
}

}  // namespace zq::server
