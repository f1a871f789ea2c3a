/*
 * Reads six JSON files into one `Content`, checking values on the way, and answers lookups on the
 * result. Loading is all or nothing: the first bad value throws, and each level that the exception
 * passes through `Under` puts its key in front, up to the file's path. The readers share the
 * `Content` that they fill, and some check against what earlier ones left there, so their order
 * matters. The lookups at the end turn a language code into an index, find letters by their
 * English wording, and turn goods into text and back.
 */
#include "server/Content.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Text.h"

namespace zq::server {
namespace {

using Json = nlohmann::ordered_json;

// `value` ends the message: some callers pass the offending value, others the key that holds it.
void Expect(bool holds, std::string_view complaint, std::string_view value) {
    if (!holds) throw std::runtime_error(fmt::format("{}: {}", complaint, value));
}

std::string Text(const Json& value) {
    // `dump` would put quotes around a string, so strings are taken as they are. Anything else
    // becomes its JSON text, such as 5 to "5", which lets tables of texts hold plain numbers.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

int Positive(const Json& object, const char* key) {
    // A missing key throws here. A fraction is cut off before the check: 2.7 passes as 2, while
    // 0.5 becomes 0 and is refused.
    const int number = object.at(key);
    Expect(number > 0, "must be positive", key);
    return number;
}

DateTime Moment(const Json& value) {
    const auto moment = DateTime::TryParse(Text(value), DateTime::kIsoUtc);
    Expect(moment.has_value(), "not a moment", Text(value));
    return *moment;
}

/// Runs `read`, naming `key` in what it throws.
auto Under(std::string_view key, auto read) {
    // Nested calls build a path. A weight of zero in the second prize of gacha "7" reads "7: [1]:
    // must be positive: weight", and `Load` adds the file in front.
    try {
        return read();
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", key, error.what()));
    }
}

auto ReadTable(const Json& object, auto read) {
    // `read` is not run here; the call only yields the type of the table's values.
    Content::Table<decltype(read(object))> table;
    for (const auto& entry : object.items()) {
        table[entry.key()] = Under(entry.key(), [&] { return read(entry.value()); });
    }
    return table;
}

auto ReadList(const Json& array, auto read) {
    std::vector<decltype(read(array))> list;
    for (const Json& entry : array) {
        // The size so far is the index of the entry being read, counted from zero.
        list.push_back(Under(fmt::format("[{}]", list.size()), [&] { return read(entry); }));
    }
    return list;
}

/// A text in every language, none of them empty, and nothing else.
Words ReadWords(const Json& texts) {
    Expect(texts.is_object(), "must hold a text for each language", Text(texts));
    for (const auto& entry : texts.items()) {
        // Catches a misspelt or surplus language, which the loop below would never look at.
        Expect(std::ranges::count(kLanguages, entry.key()) > 0, "not a language", entry.key());
    }
    Words words;
    // Goes through `kLanguages` and not through the file, so the texts land at the indexes that
    // `LanguageIndex` returns, whatever their order in the file.
    for (std::size_t language = 0; language < kLanguages.size(); ++language) {
        const auto text = texts.find(kLanguages[language]);
        const bool given = text != texts.end() && text->is_string() && !text->get<std::string>().empty();
        Expect(given, "no text in", kLanguages[language]);
        words.texts.at(language) = text->get<std::string>();
    }
    return words;
}

Words ReadWords(const Json& object, const char* key) {
    // The lookup is inside as well, so a missing key is reported with its name.
    return Under(key, [&] { return ReadWords(object.at(key)); });
}

// The key may be left out, unlike those read with `at`. Names are checked against the three
// currencies and the items loaded so far, so `content.items` has to be filled before goods that
// contain items are read.
Goods ReadGoods(const Content& content, const Json& object, const char* key) {
    Goods goods = ParseGoods(object.value(key, ""));
    for (const auto& [name, amount] : goods) {
        Expect(name == kStars || name == kGold || name == kHeart || content.items.Contains(name), "no such item", name);
    }
    return goods;
}

void WritePrice(Json& record, std::string_view prefix, const Goods& price) {
    // All three columns are written, with 0 for a currency that the price lacks. Goods of any
    // other kind in the price do not reach the record.
    for (const std::string_view currency : {kStars, kGold, kHeart}) {
        const std::int64_t* amount = price.Find(currency);
        record[fmt::format("{}_{}", prefix, currency)] = amount ? *amount : 0;
    }
}

void ReadRules(Content& content, const Json& file) {
    content.sender = file.at("sender");
    content.startingValues = ReadTable(file.at("starting_values"), Text);
    for (const std::string_view kind : {kHeart, kSecondHeart}) {
        const Json& hearts = file.at(std::string(kind));
        content.hearts[std::string(kind)] = {Positive(hearts, "most"), Positive(hearts, "refill_seconds")};
    }
    // The rankings named here are not known yet; `ReadRewards` checks them.
    content.rankingByRoom = ReadTable(file.at("duel_rooms"), Text);
    // Zero is allowed for this and some other durations, so they are checked by hand and not by
    // `Positive`.
    content.duelOpeningSeconds = file.at("duel_opening_seconds");
    Expect(content.duelOpeningSeconds >= 0, "must not be negative", "duel_opening_seconds");
    content.duelSilenceSeconds = Positive(file, "duel_silence_seconds");
    content.duelLoadingSeconds = file.at("duel_loading_seconds");
    Expect(content.duelLoadingSeconds >= 0, "must not be negative", "duel_loading_seconds");
    content.duelSlackSeconds = file.at("duel_slack_seconds");
    Expect(content.duelSlackSeconds >= 0, "must not be negative", "duel_slack_seconds");
    content.longestRelay = Positive(file, "longest_relay");
    content.relays = {Positive(file, "relays_per_second"), Positive(file, "relay_burst")};
    content.relayBacklog = Positive(file, "relay_backlog");
    content.inventoryPlaces = Positive(file, "inventory_places");
    content.stackSize = Positive(file, "stack_size");
    content.mostFriends = Positive(file, "most_friends");
    content.mostPerVideo = Positive(file, "most_per_video");
    content.mostPerDayFromVideos = Positive(file, "most_per_day_from_videos");
    content.idleSeconds = Positive(file, "idle_seconds");
    const auto rate = [](const Json& paces, const char* key) {
        return Under(key, [&] {
            const Json& pace = paces.at(key);
            const double perSecond = pace.at("per_second");
            const double burst = pace.at("burst");
            // Both may be fractions: 0.2 per second with a burst of 1 passes, but a burst of 0.5
            // does not.
            Expect(perSecond > 0 && burst >= 1, "must be positive, with a burst of at least one", key);
            return Content::Rate{perSecond, burst};
        });
    };
    const Json& chat = file.at("chat");
    // Filled by position, so the calls have to keep the order of the fields. The same goes for the
    // pushes below.
    content.chat = {rate(chat, "sender"), rate(chat, "address"), rate(chat, "everyone"), rate(chat, "share")};
    const Json& pushes = file.at("pushes");
    content.pushes = {rate(pushes, "sender"), rate(pushes, "receiver"), rate(pushes, "share")};
    const Json& points = file.at("draw_points");
    content.drawPoints = {points.at("at_start"), Positive(points, "per_draw")};
    Expect(content.drawPoints.atStart >= 0, "must not be negative", "at_start");
    content.firstFrameSeconds = Positive(file, "first_frame_seconds");
    const Json& bounds = file.at("bounds");
    // The names have to stay in the order of their declaration. Each bound passes through
    // `Positive`, so one that is missing or zero stops the loading.
    content.bounds = {
        .accounts = Positive(bounds, "accounts"),
        .joinsPerDay = Positive(bounds, "joins_per_day"),
        .joinsPerAddressPerDay = Positive(bounds, "joins_per_address_per_day"),
        .socialLinksPerAccount = Positive(bounds, "social_links_per_account"),
        .privateValuesPerAccount = Positive(bounds, "private_values_per_account"),
        .privateBytesPerAccount = Positive(bounds, "private_bytes_per_account"),
        .longestValueName = Positive(bounds, "longest_value_name"),
        .counters = Positive(bounds, "counters"),
        .farewells = Positive(bounds, "farewells"),
        .friendRequestsPerAccount = Positive(bounds, "friend_requests_per_account"),
        .playerMailBytesPerAccount = Positive(bounds, "player_mail_bytes_per_account"),
        .outsideMailsPerDay = Positive(bounds, "outside_mails_per_day"),
        .outsideMailsPerAccount = Positive(bounds, "outside_mails_per_account"),
        .outsideMails = Positive(bounds, "outside_mails"),
        .longestOutsideMail = Positive(bounds, "longest_outside_mail"),
        .confirmationKeysPerAccount = Positive(bounds, "confirmation_keys_per_account"),
        .serverMailsPerAccount = Positive(bounds, "server_mails_per_account"),
        .chatReports = Positive(bounds, "chat_reports"),
        .valuesPerRequest = Positive(bounds, "values_per_request"),
        .mailsPerRequest = Positive(bounds, "mails_per_request"),
        .detailsPerList = Positive(bounds, "details_per_list"),
        .goodsPerTrade = Positive(bounds, "goods_per_trade"),
    };
}

void ReadValues(Content& content, const Json& file) {
    content.publicValues = ReadTable(file, Text);
    // `TimeLimit` is kept twice: as text among the public values, and here as a number. The text
    // table would take a quoted value too, but this conversion throws on one.
    content.duelSeconds = file.at("TimeLimit");
    Expect(content.duelSeconds >= 0, "must not be negative", "TimeLimit");
}

void ReadNotices(Content& content, const Json& file) {
    content.alert = file.at("alert");
    // The lambda is needed because `ReadWords` is overloaded and cannot be passed by its name
    // alone.
    content.notices = Under(
        "notices", [&] { return ReadTable(file.at("notices"), [](const Json& notice) { return ReadWords(notice); }); });
}

// Needs the finished items, and renders them once into a single JSON text.
std::string PriceTable(const Content& content) {
    Json table = Json::array();
    for (const auto& [id, item] : content.items) {
        // Ids are written as numbers, so they have to be numeric. An item with a price but no
        // proceeds gets `is_buy` true, `is_sell` false and 0 in its sell columns.
        Json record{{"uid", ParseInt(id)}, {"is_buy", !item.price.empty()}, {"is_sell", !item.proceeds.empty()}};
        WritePrice(record, "buy", item.price);
        WritePrice(record, "sell", item.proceeds);
        table.push_back(record);
    }
    return table.dump();
}

Content::Package ReadPackage(const Content& content, const std::string& id, const Json& source) {
    Content::Package package{ReadGoods(content, source, "price"), ReadGoods(content, source, "goods"),
                             Moment(source.at("ends"))};
    const Words name = ReadWords(source, "name");
    const Words text = ReadWords(source, "text");
    for (std::size_t language = 0; language < kLanguages.size(); ++language) {
        // One record for each language, differing in name and description only. The date in it
        // stops at the hour, while `package.ends` keeps the whole moment.
        Json record{{"pid", id},
                    {"name", name.texts.at(language)},
                    {"desc", text.texts.at(language)},
                    {"date_limite", package.ends.Format("yyyy-MM-dd[HH]")},
                    {"cost_per", source.at("discount")},
                    {"img_url", source.at("picture")},
                    {"info_url", source.at("link")},
                    {"data", FormatGoods(package.goods)}};
        // Has to come before the dump, which fixes the record as text.
        WritePrice(record, "buy", package.price);
        package.records.at(language) = record.dump();
    }
    return package;
}

void ReadShop(Content& content, const Json& file) {
    // `content.items` is assigned when the whole table has been read. Until then it is empty, so
    // the price and proceeds of an item can name nothing but the three currencies. The packages
    // and gachas below can name items too.
    content.items = Under("items", [&] {
        return ReadTable(file.at("items"), [&](const Json& item) {
            return Content::Item{ReadWords(item, "name"), ReadGoods(content, item, "price"),
                                 ReadGoods(content, item, "proceeds")};
        });
    });
    content.priceTable = PriceTable(content);
    for (const auto& entry : file.at("packages").items()) {
        content.packages[entry.key()] = Under(fmt::format("packages: {}", entry.key()),
                                              [&] { return ReadPackage(content, entry.key(), entry.value()); });
    }
    content.gachas = ReadTable(file.at("gachas"), [&](const Json& prizes) {
        // Together with the positive weights, this gives each gacha a total weight of at least 1.
        Expect(!prizes.empty(), "a gacha needs prizes", Text(prizes));
        return ReadList(prizes, [&](const Json& prize) {
            return Content::Prize{ReadGoods(content, prize, "goods"), Positive(prize, "weight")};
        });
    });
}

Content::RankReward ReadRankReward(const Json& reward) {
    using enum Content::RankReward::Condition;
    // The first key found in this order wins. A reward with `top_percent` 10, `rank_within` 3 and
    // `stars` 5 becomes 5 stars for the top 10 percent, and the rank is ignored.
    for (const auto& [key, condition] : {std::pair{"top_percent", TopPercent},
                                         {"points_at_least", PointsAtLeast},
                                         {"rank_within", RankWithin},
                                         {"rank_beyond", RankBeyond}}) {
        if (reward.contains(key)) return {condition, reward.at(key), Positive(reward, "stars")};
    }
    throw std::runtime_error("a reward needs a condition: " + Text(reward));
}

void ReadRewards(Content& content, const Json& file) {
    // Serves attendance days and coupons alike. Its goods are checked against the items, so the
    // shop has to be loaded before.
    const auto readLetter = [&](const Json& letter) {
        return Content::Letter{ReadWords(letter, "title"), ReadWords(letter, "text"),
                               ReadGoods(content, letter, "goods"), letter.value("links", "")};
    };
    content.attendance = Under("attendance", [&] { return ReadList(file.at("attendance"), readLetter); });
    Expect(!content.attendance.empty(), "must not be empty", "attendance");
    content.coupons = Under("coupons", [&] {
        return ReadTable(file.at("coupons"), [&](const Json& coupon) {
            // The letter's fields lie directly in the coupon's object, next to its own, so the
            // same object is read twice.
            return Content::Coupon{coupon.at("kind"), coupon.value("pre_registration", false),
                                   coupon.value("single_use", false), Moment(coupon.at("ends")), readLetter(coupon)};
        });
    });
    // Codes are refused, not converted: "SPRING" passes and "Spring" stops the loading.
    for (const auto& [code, coupon] : content.coupons) Expect(code == ToUpper(code), "must be in capitals", code);
    content.rankings = ReadTable(file.at("rankings"), [](const Json& ranking) {
        return Content::Ranking{ranking.value("keeps_highest", false), ranking.value("pays_weekly", false),
                                ranking.value("clears_weekly", false), ReadList(ranking.at("rewards"), ReadRankReward)};
    });
    // Makes up for the check that `ReadRules` could not do, now that both sides are loaded.
    for (const auto& [room, ranking] : content.rankingByRoom) {
        Expect(content.rankings.Contains(ranking), "a duel room needs the ranking", ranking);
    }
}

void ReadPromotions(Content& content, const Json& file) {
    // The three lists have the same form and keep the order of the file.
    const auto read = [&](const char* key) {
        return Under(key, [&] {
            return ReadList(file.at(key), [](const Json& entry) {
                return Content::Promotion{ReadWords(entry, "title"), entry.at("picture"), entry.at("link")};
            });
        });
    };
    content.offers = read("offers");
    content.bigBanners = read("big_banners");
    content.smallBanners = read("small_banners");
}

}  // namespace

std::size_t LanguageIndex(std::string_view code) {
    const auto found = std::ranges::find(kLanguages, ToLower(code));
    // An unknown code falls back to the first language instead of failing. Only `code` is put in
    // small letters, so the entries of `kLanguages` have to be in small letters already.
    return found == kLanguages.end() ? 0 : static_cast<std::size_t>(found - kLanguages.begin());
}

const std::string& Words::In(std::string_view code) const {
    return texts.at(LanguageIndex(code));
}

// Both texts have to match exactly. Attendance days come first, so a coupon with the same wording
// as a day is not found. The pointer leads into this `Content` and is good only while that lives
// and its letters stay in place.
const Content::Letter* Content::FindLetter(std::string_view englishTitle, std::string_view englishText) const {
    const auto matches = [&](const Letter& letter) {
        return letter.title.English() == englishTitle && letter.text.English() == englishText;
    };
    if (const auto day = std::ranges::find_if(attendance, matches); day != attendance.end()) return &*day;
    for (const auto& [code, coupon] : coupons) {
        if (matches(coupon.letter)) return &coupon.letter;
    }
    return nullptr;
}

Words Content::Describe(const Goods& goods) const {
    Words description;
    for (std::size_t language = 0; language < kLanguages.size(); ++language) {
        std::vector<std::string> lines;
        for (const auto& [id, count] : goods) {
            // Goods that are not in the item table are written by their id. Two of an item named
            // "Key" give "Key x2".
            const Item* item = items.Find(id);
            lines.push_back(fmt::format("{} x{}", item ? item->name.texts.at(language) : id, count));
        }
        description.texts.at(language) = Join(lines, ", ");
    }
    return description;
}

// Reads back the English text of `Describe`. A single line that cannot be read, or that names no
// item, makes the whole result empty, so no partial goods are returned.
std::optional<Goods> Content::Undescribe(std::string_view englishDescription) const {
    Goods goods;
    for (const std::string& line : Split(englishDescription, ", ")) {
        // The last " x" is the separator, so a name may contain one itself: "Box x x3" is three of
        // "Box x".
        const std::size_t times = line.rfind(" x");
        if (times == std::string::npos) return std::nullopt;
        const auto item = std::ranges::find_if(items, [&](const auto& entry) {
            return entry.second.name.English() == std::string_view(line).substr(0, times);
        });
        const auto count = TryParseInt(line.substr(times + 2));
        if (item == items.end() || !count || *count <= 0) return std::nullopt;
        // Repeated lines add up: "Key x2, Key x3" gives five.
        goods[item->first] += *count;
    }
    if (goods.empty()) return std::nullopt;
    return goods;
}

Content Content::Load(const std::filesystem::path& folder) {
    Content content{};
    const auto load = [&](const char* name, void (*read)(Content&, const Json&)) {
        try {
            const auto text = ReadFile(folder / name);
            // Thrown inside the `try`, so that it gains the file's path like the errors of parsing
            // and reading.
            if (!text) throw std::runtime_error("cannot be read");
            read(content, Json::parse(*text));
        } catch (const std::exception& error) {
            throw std::runtime_error(fmt::format("{}: {}", (folder / name).string(), error.what()));
        }
    };
    // The rules have to precede the rewards, which check the duel rooms, and the shop has to
    // precede them too, since letters name items.
    load("rules.json", ReadRules);
    load("values.json", ReadValues);
    load("notices.json", ReadNotices);
    load("shop.json", ReadShop);
    load("rewards.json", ReadRewards);
    load("promotions.json", ReadPromotions);
    return content;
}

}  // namespace zq::server
