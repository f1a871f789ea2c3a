/*
 * Turns the server's balance text into the client's own figures for gems, gold, two kinds of heart
 * and the inventory. ReadInventoryReply picks the form of a reply by its topic and passes balances
 * on to ReadBalances, which parses the whole report before it stores anything. Two flags tell the
 * rest of the client how far the figures can be relied on: m_hasHeardBalances after a first good
 * report, and m_balancesChangedUnheard from a trade until its balances are read. Hearts recharge
 * against a stored due time, so nothing has to count down.
 */
#include <utility>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engine/scene/Calendar.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

/// Added to the server's seconds, so that the heart is surely there when the client asks for it.
constexpr int kChargeMarginSeconds = 2;
/// For hearts that were stored as a bare count.
constexpr int kDefaultChargeSeconds = 540;
/// Count, seconds to the next one, maximum.
constexpr std::size_t kPartsPerHeartKind = 3;

}  // namespace

void Net_ST::HeartCharge::Set(int seconds) {
    due = Calendar::UtcNow().AddSeconds(seconds);
    hasAsked = false;
}

// Hearts refers to the client's own figures, so a copy of it still writes through. With 0.9 s left
// the result is already 0, but nothing is asked until the due time has passed.
int Net_ST::SecondsToHeart(Hearts hearts) {
    if (hearts.count >= hearts.maximum) return 0;
    const double left = hearts.charge.due.SecondsSince(Calendar::UtcNow());
    if (left >= 0) return TruncateToInt(left);
    // The mark is set in the same step that tests it, so a caller that polls this sends one
    // request; HeartCharge::Set clears it for the next charge.
    if (!std::exchange(hearts.charge.hasAsked, true)) Call_InvenMoney(nullptr);
    return 0;
}

// "5:120:10" gives 5 hearts, the next due in 122 s and a maximum of 10. A missing part makes at()
// throw after the earlier parts have been stored.
void Net_ST::ReadHearts(Hearts hearts, const std::vector<std::string>& parts, std::size_t first) {
    hearts.count = ParseInt(parts.at(first));
    hearts.charge.Set(SaturatingAdd(ParseInt(parts.at(first + 1)), kChargeMarginSeconds));
    hearts.maximum = ParseInt(parts.at(first + 2));
}

void Net_ST::TakeHearts(Hearts hearts, const HeartGroup& group, std::size_t first) {
    hearts.count = group.at(first);
    hearts.charge.Set(SaturatingAdd(group.at(first + 1), kChargeMarginSeconds));
    hearts.maximum = group.at(first + 2);
}

// Accepts both stored forms. A bare "3" makes count and maximum 3, so the hearts are full and
// SecondsToHeart gives 0.
void Net_ST::ReadStoredHearts(Hearts hearts, const std::string& stored) {
    try {
        if (Contains(stored, ":")) return ReadHearts(hearts, Split(stored, ":"), 0);
        hearts.count = hearts.maximum = ParseInt(stored);
        hearts.charge.Set(kDefaultChargeSeconds);
    } catch (const std::exception&) {
        // What was read up to the damage stands, and the server's next report puts the rest right.
    }
}

int* Net_ST::BalanceOf(std::string_view key) {
    if (key == "gem") return &INVEN_GEM;
    if (key == "gold") return &INVEN_GOLD;
    if (key == "heart") return &INVEN_HEART;
    if (key == "heart2") return &INVEN_HEART2;
    return nullptr;
}

void Net_ST::Inven_DataUpdate(MSG_paser& fields) {
    ReadBalances(fields, Unsent::Yields, "pakage");
}

// Returns a report only if every part could be read, as in "7|500|3:60:5:1:30:5": gems, gold, then
// three numbers for each kind of heart.
std::optional<Net_ST::BalanceReport> Net_ST::ReadBalanceReport(MSG_paser& fields) {
    BalanceReport report;
    const std::optional<int> stars = TryParseInt(fields.NextToken());
    const std::optional<int> gold = TryParseInt(fields.NextToken());
    const std::vector<std::string> heartGroup = Split(fields.NextToken(), ":");
    if (!stars || !gold || heartGroup.size() != report.hearts.size()) return std::nullopt;
    report.stars = *stars;
    report.gold = *gold;
    for (std::size_t part = 0; part < heartGroup.size(); ++part) {
        const std::optional<int> number = TryParseInt(heartGroup[part]);
        if (!number) return std::nullopt;
        report.hearts.at(part) = *number;
    }
    // An absent inventory is valid and leaves the known one in place; a damaged one rejects the
    // whole report.
    if (const std::string inventory = fields.NextToken(); !inventory.empty()) {
        try {
            report.inventory = Inventory::Parse(inventory);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return report;
}

void Net_ST::ReadBalances(MSG_paser& fields, Unsent unsent, std::string_view command) {
    const std::optional<BalanceReport> report = ReadBalanceReport(fields);
    if (!report) {
        Log::Error("Net_ST.Inven_DataUpdate : 재화 편집중 에러 발생!!!  프로토콜 변경이 의심됩니다. [{}]", command);
        return;
    }
    INVEN_GEM = TakeServerFigure("gem", report->stars, unsent);
    INVEN_GOLD = TakeServerFigure("gold", report->gold, unsent);
    TakeHearts(FirstHearts(), report->hearts, 0);
    TakeHearts(SecondHearts(), report->hearts, kPartsPerHeartKind);
    if (report->inventory) JSON_INVEN_NOW = report->inventory;
    // Reached only after a good report, so a bad one after a trade leaves the figures marked as
    // out of date.
    m_hasHeardBalances = true;
    m_balancesChangedUnheard = false;
}

// The result becomes the text that the sender gets; nullopt makes ReceiveAnswer stop without
// telling the sender.
std::optional<std::string> Net_ST::ReadInventoryReply(MSG_paser& reply) {
    const std::string topic = reply.NextToken();
    if (topic == "now" || topic == "money") {
        ReadBalances(reply, Unsent::Holds, "inven");
        return "ok";
    }
    if (topic == "buy" || topic == "add" || topic == "use" || topic == "sell" || topic == "del") {
        std::string status = reply.NextToken();
        if (status == "ok") {
            // The trade was made, so until its balances are read the server's figures are not known.
            m_balancesChangedUnheard = true;
            ReadBalances(reply, Unsent::Yields, "inven");
        }
        return status;
    }
    if (topic == "db") {
        if (!ReadPriceTable(reply)) return std::nullopt;
        return "ok";
    }
    Log::Error("인벤 정보 오류 :{}", reply.GetText());
    return "fail";
}

bool Net_ST::ReadPriceTable(MSG_paser& reply) {
    const std::string table = reply.NextToken();
    const std::string version = reply.NextToken();
    // An empty table or an unchanged version means that the stored table is still the current one.
    const bool isNew = !table.empty() && version != LOADTEXT("INVEN_VER");
    try {
        // A new table is read before it is stored, so that one which cannot be read leaves the stored one as it was.
        DIC_JSON_PRICE_DB = ItemPrice::ParseTable(isNew ? table : LOADTEXT("INVEN_TEXT", " "));
    } catch (const std::exception& failure) {
        Log::Error("Net_ST : the price table in the reply to inven cannot be read: {}", failure.what());
        return false;
    }
    if (isNew) {
        SAVETEXT("INVEN_VER", version);
        SAVETEXT("INVEN_TEXT", table);
    }
    return true;
}

void Net_ST::ForgetBalances() {
    INVEN_GEM = INVEN_GOLD = 0;
    for (const Hearts& hearts : {FirstHearts(), SecondHearts()}) {
        hearts.count = hearts.maximum = 0;
        // With count and maximum both 0, SecondsToHeart returns before it looks at this time, so
        // forgetting the balances sends no request.
        hearts.charge.Set(0);
    }
    JSON_INVEN_NOW.reset();
    m_hasHeardBalances = false;
    m_balancesChangedUnheard = false;
}

std::string Net_ST::Json_minify(std::string_view json) {
    std::string compact;
    bool isInString = false;
    bool isEscaped = false;
    for (const char character : json) {
        if (isInString || !Trim({&character, 1}).empty()) compact += character;
        // Must come before isEscaped is updated, since the test concerns the character before this
        // one. In "a\\" the second backslash clears the escape, so the last quote ends the string.
        if (character == '"' && !isEscaped) isInString = !isInString;
        isEscaped = isInString && !isEscaped && character == '\\';
    }
    return compact;
}

}  // namespace zq
