/*
 * Reads and changes a player's stars, gold, hearts and items, all in the database and addressed by
 * name through one pair of methods, Amount and SetAmount. Exchange settles a whole change at once:
 * it first checks that the player can pay and has room, and writes only then. Hearts are stored as
 * a count and a time, and refills are worked out at each read, so nothing has to run as time
 * passes. Grants from videos pass a daily limit before they reach Exchange, and draws are paid
 * from a count of their own.
 */
#include "server/store/Wallet.h"

#include <algorithm>
#include <limits>

#include <fmt/core.h>

#include "base/Numbers.h"
#include "base/Text.h"

namespace zq::server {
namespace {

// The client counts in 32 bits.
constexpr std::int64_t kLargestAmount = std::numeric_limits<int>::max();

/// `sum + each * count`, held at the largest number for the amounts of a content file that are too large.
std::int64_t AddTimes(std::int64_t sum, std::int64_t each, std::int64_t count) {
    std::int64_t product = 0;
    std::int64_t result = 0;
    if (__builtin_mul_overflow(each, count, &product) || __builtin_add_overflow(sum, product, &result)) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return result;
}

}  // namespace

bool Wallet::Exchange(const Goods& change) {
    // Payments are all checked before anything is written, so a refusal leaves nothing half paid.
    for (const auto& [name, amount] : change) {
        if (amount < 0 && Amount(name) + amount < 0) return false;
    }

    Goods items = Inventory();
    // A player who already fills more places than the limit may still trade as long as the number
    // doesn't grow: with 52 filled of 50, a change that ends at 52 passes and one that ends at 53
    // fails.
    const std::int64_t room = std::max<std::int64_t>(PlacesFor(items), m_world.content.inventoryPlaces);
    AddGoods(items, change);
    if (PlacesFor(items) > room) return false;

    for (const auto& [name, amount] : change) SetAmount(name, std::min(Amount(name) + amount, kLargestAmount));
    return true;
}

bool Wallet::AddFromVideo(std::string_view name, std::int64_t amount) {
    // Zero and negative amounts leave the day's total alone.
    if (amount <= 0) return Exchange({{std::string(name), amount}});
    const Content& content = m_world.content;
    std::int64_t granted = amount;
    if (content.hearts.Contains(name)) {
        const std::int64_t held = HeartsNow(name).count;
        // Only hearts that fit are granted and counted: with 4 held, a most of 5 and an amount of
        // 3, this gives 1.
        granted = std::max<std::int64_t>(std::min(held + amount, std::int64_t{content.hearts.At(name).most}) - held, 0);
    }

    const auto today =
        m_world.db.Row("SELECT paid FROM video_payouts WHERE account = ? AND day = ?", m_owner.id, m_world.Today());
    const std::int64_t paid = AddTimes(today ? today->Number(0) : 0, granted, Worth(content, name));
    if (paid > content.mostPerDayFromVideos) return false;
    m_world.db.Run("REPLACE INTO video_payouts VALUES (?, ?, ?)", m_owner.id, m_world.Today(), paid);
    // Full hearts make the grant zero, which still succeeds.
    return granted == 0 || Exchange({{std::string(name), granted}});
}

std::int64_t Wallet::Worth(const Content& content, std::string_view currency) {
    if (!content.hearts.Contains(currency)) return 1;
    // What the shop pays for goods, in stars and gold, when they are sold back.
    const auto proceeds = [&](const Goods& goods) {
        std::int64_t sum = 0;
        for (const auto& [name, count] : goods) {
            if (name == kStars || name == kGold) sum = AddTimes(sum, 1, count);
            const Content::Item* item = content.items.Find(name);
            if (!item) continue;
            for (const auto& [paidIn, each] : item->proceeds) {
                if (paidIn == kStars || paidIn == kGold) sum = AddTimes(sum, each, count);
            }
        }
        return sum;
    };
    // Starting at one keeps a heart from counting for less than a star, even if the shop sells
    // nothing for hearts.
    std::int64_t worth = 1;
    const auto offer = [&](const Goods& price, const Goods& goods) {
        const std::int64_t* hearts = price.Find(currency);
        // Prices without this kind of heart are skipped, which also keeps the division below from
        // dividing by zero.
        if (!hearts || *hearts <= 0) return;
        const std::int64_t fetched = proceeds(goods);
        // Rounded up: goods that fetch 100 for 3 hearts make a heart worth 34, not 33.
        worth = std::max(worth, fetched / *hearts + (fetched % *hearts != 0 ? 1 : 0));
    };
    for (const auto& [id, item] : content.items) offer(item.price, {{id, 1}});
    for (const auto& [id, package] : content.packages) offer(package.price, package.goods);
    return worth;
}

bool Wallet::PayForDraw() {
    const Content::DrawPoints& rule = m_world.content.drawPoints;
    const std::int64_t draws = m_world.db.Number("SELECT count(*) FROM gacha_draws WHERE account = ?", m_owner.id);
    // The rows themselves are the record of points spent. With 100 at the start and 30 a draw,
    // three draws pass and the fourth, needing 120, is refused.
    if (rule.atStart - (draws + 1) * rule.perDraw < 0) return false;
    m_world.db.Run("INSERT INTO gacha_draws VALUES (?, ?)", m_owner.id, m_world.now);
    return true;
}

Fields Wallet::Balances() const {
    return {Amount(kStars), Amount(kGold), HeartState(kHeart) + ':' + HeartState(kSecondHeart)};
}

Fields Wallet::Holdings() const {
    const std::int64_t stackSize = m_world.content.stackSize;
    std::vector<std::string> stacks;
    for (const auto& [item, count] : Inventory()) {
        // Splits a count into full stacks and a rest: 250 in stacks of 99 gives 99, 99 and 52. The
        // stack size must be above zero, or the loop would not end.
        for (std::int64_t left = count; left > 0; left -= stackSize) {
            stacks.push_back(fmt::format(R"({{"id":{},"count":{}}})", item, std::min(left, stackSize)));
        }
    }
    return {Balances(),
            fmt::format(R"({{"max":{},"item_list":[{}]}})", m_world.content.inventoryPlaces, Join(stacks, ","))};
}

std::string Wallet::HeartState(std::string_view kind) const {
    const Content::Hearts& rule = m_world.content.hearts.At(kind);
    const Hearts hearts = HeartsNow(kind);
    // HeartsNow has already moved the time past every whole refill, so the wait lies between one
    // second and a full refill; full hearts show 0.
    const std::int64_t wait = hearts.count < rule.most ? hearts.refillingSince + rule.refillSeconds - m_world.now : 0;
    return fmt::format("{}:{}:{}", hearts.count, wait, rule.most);
}

void Wallet::SetHearts(std::string_view kind, std::int64_t count) {
    // Every grant of hearts comes here, whatever pays it: a mail, a package, a prize or a video.
    const std::int64_t most = m_world.content.hearts.At(kind).most;
    // The time comes from HeartsNow, not from the stored row, because the count passed in already
    // includes past refills and the old time would add them again. It also keeps the progress
    // towards the next heart.
    m_world.db.Run("REPLACE INTO hearts VALUES (?, ?, ?, ?)", m_owner.id, kind,
                   std::clamp<std::int64_t>(count, 0, most), HeartsNow(kind).refillingSince);
}

void Wallet::LowerHearts(std::string_view kind, std::int64_t count) {
    if (count < HeartsNow(kind).count) SetHearts(kind, count);
}

Wallet::Hearts Wallet::HeartsNow(std::string_view kind) const {
    const Content::Hearts& rule = m_world.content.hearts.At(kind);
    const auto row =
        m_world.db.Row("SELECT count, refilling_since FROM hearts WHERE account = ? AND kind = ?", m_owner.id, kind);
    // No row means hearts that were never written, which count as full.
    if (!row) return {rule.most, m_world.now};

    // A stored time ahead of the clock is read as now, so the elapsed time can't be negative.
    const Hearts stored{row->Number(0), std::min(row->Number(1), m_world.now)};
    const std::int64_t refilled = (m_world.now - stored.refillingSince) / rule.refillSeconds;
    // A count stored past the most, by a grant of a release that let hearts pass it, reads as the most.
    if (stored.count + refilled >= rule.most) return {rule.most, m_world.now};
    // Only whole refills move the time. With 600 seconds a refill, 1500 elapsed give 2 hearts and
    // leave 300 seconds towards the third.
    return {stored.count + refilled, stored.refillingSince + refilled * rule.refillSeconds};
}

std::int64_t Wallet::Amount(std::string_view name) const {
    if (m_world.content.hearts.Contains(name)) return HeartsNow(name).count;
    // A name that is neither a heart nor an item is a value of the player, and one that doesn't
    // parse as a number counts as 0. SetAmount must choose in the same way, or it would write
    // where this doesn't read.
    if (!m_world.content.items.Contains(name)) return TryParseInt(m_owner.Value(name)).value_or(0);
    return m_world.db.Number("SELECT count FROM inventory WHERE account = ? AND item = ?", m_owner.id, name);
}

void Wallet::SetAmount(std::string_view name, std::int64_t amount) {
    if (m_world.content.hearts.Contains(name)) return SetHearts(name, amount);
    if (!m_world.content.items.Contains(name)) return m_owner.SetValue(name, std::to_string(amount));
    m_world.db.Run("REPLACE INTO inventory VALUES (?, ?, ?)", m_owner.id, name, amount);
}

Goods Wallet::Inventory() const {
    Goods items;
    for (const Record& row : m_world.db.Rows("SELECT item, count FROM inventory WHERE account = ?", m_owner.id)) {
        items[row.Text(0)] = row.Number(1);
    }
    return items;
}

std::int64_t Wallet::PlacesFor(const Goods& goods) const {
    const std::int64_t stackSize = m_world.content.stackSize;
    std::int64_t places = 0;
    for (const auto& [name, count] : goods) {
        // Rounds up, so 100 in stacks of 99 take 2 places and a count of 0 takes none, matching
        // the stacks that Holdings lists. Stars, gold and hearts in the same goods take no room.
        if (m_world.content.items.Contains(name)) places += (count + stackSize - 1) / stackSize;
    }
    return places;
}

}  // namespace zq::server
