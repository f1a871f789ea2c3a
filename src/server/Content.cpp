#include "server/Content.h"

#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Text.h"

namespace zq::server {
namespace {

using Json = nlohmann::ordered_json;

void Expect(bool holds, std::string_view complaint, std::string_view value) {
    if (!holds) throw std::runtime_error(fmt::format("{}: {}", complaint, value));
}

std::string Text(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

int Positive(const Json& object, const char* key) {
    const int number = object.at(key);
    Expect(number > 0, "must be positive", key);
    return number;
}

DateTime Moment(const Json& value) {
    const auto moment = DateTime::TryParse(Text(value), DateTime::kIsoUtc);
    Expect(moment.has_value(), "not a moment", Text(value));
    return *moment;
}

auto ReadTable(const Json& object, auto read) {
    Content::Table<decltype(read(object))> table;
    for (const auto& entry : object.items()) table[entry.key()] = read(entry.value());
    return table;
}

auto ReadList(const Json& array, auto read) {
    std::vector<decltype(read(array))> list;
    for (const Json& entry : array) list.push_back(read(entry));
    return list;
}

Goods ReadGoods(const Content& content, const Json& object, const char* key) {
    Goods goods = ParseGoods(object.value(key, ""));
    for (const auto& [name, amount] : goods) {
        Expect(name == kStars || name == kGold || name == kHeart || content.items.Contains(name), "no such item", name);
    }
    return goods;
}

void WritePrice(Json& record, std::string_view prefix, const Goods& price) {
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
    content.rankingByRoom = ReadTable(file.at("duel_rooms"), Text);
    content.duelOpeningSeconds = file.at("duel_opening_seconds");
    Expect(content.duelOpeningSeconds >= 0, "must not be negative", "duel_opening_seconds");
    content.inventoryPlaces = Positive(file, "inventory_places");
    content.stackSize = Positive(file, "stack_size");
    content.mostFriends = Positive(file, "most_friends");
    content.mostPerVideo = Positive(file, "most_per_video");
    content.idleSeconds = Positive(file, "idle_seconds");
    content.firstFrameSeconds = Positive(file, "first_frame_seconds");
}

void ReadValues(Content& content, const Json& file) {
    content.publicValues = ReadTable(file, Text);
}

void ReadNotices(Content& content, const Json& file) {
    content.alert = file.at("alert");
    content.notices = ReadTable(file.at("notices"), [](const Json& notice) {
        Expect(notice.contains("en"), "a notice needs an English text", Text(notice));
        return ReadTable(notice, Text);
    });
}

std::string PriceTable(const Content& content) {
    Json table = Json::array();
    for (const auto& [id, item] : content.items) {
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
    Json record{{"pid", id},
                {"name", source.at("name")},
                {"desc", source.at("text")},
                {"date_limite", package.ends.Format("yyyy-MM-dd[HH]")},
                {"cost_per", source.at("discount")},
                {"img_url", source.at("picture")},
                {"info_url", source.at("link")},
                {"data", FormatGoods(package.goods)}};
    WritePrice(record, "buy", package.price);
    package.record = record.dump();
    return package;
}

void ReadShop(Content& content, const Json& file) {
    content.items = ReadTable(file.at("items"), [&](const Json& item) {
        return Content::Item{item.at("name"), ReadGoods(content, item, "price"), ReadGoods(content, item, "proceeds")};
    });
    content.priceTable = PriceTable(content);
    for (const auto& entry : file.at("packages").items()) {
        content.packages[entry.key()] = ReadPackage(content, entry.key(), entry.value());
    }
    content.gachas = ReadTable(file.at("gachas"), [&](const Json& prizes) {
        Expect(!prizes.empty(), "a gacha needs prizes", Text(prizes));
        return ReadList(prizes, [&](const Json& prize) {
            return Content::Prize{ReadGoods(content, prize, "goods"), Positive(prize, "weight")};
        });
    });
}

Content::RankReward ReadRankReward(const Json& reward) {
    using enum Content::RankReward::Condition;
    for (const auto& [key, condition] : {std::pair{"top_percent", TopPercent},
                                         {"points_at_least", PointsAtLeast},
                                         {"rank_within", RankWithin},
                                         {"rank_beyond", RankBeyond}}) {
        if (reward.contains(key)) return {condition, reward.at(key), Positive(reward, "stars")};
    }
    throw std::runtime_error("a reward needs a condition: " + Text(reward));
}

void ReadRewards(Content& content, const Json& file) {
    const auto readLetter = [&](const Json& letter) {
        return Content::Letter{letter.at("title"), letter.at("text"), ReadGoods(content, letter, "goods"),
                               letter.value("links", "")};
    };
    content.attendance = ReadList(file.at("attendance"), readLetter);
    Expect(!content.attendance.empty(), "must not be empty", "attendance");
    content.coupons = ReadTable(file.at("coupons"), [&](const Json& coupon) {
        return Content::Coupon{coupon.at("kind"), coupon.value("pre_registration", false),
                               coupon.value("single_use", false), Moment(coupon.at("ends")), readLetter(coupon)};
    });
    for (const auto& [code, coupon] : content.coupons) Expect(code == ToUpper(code), "must be in capitals", code);
    content.rankings = ReadTable(file.at("rankings"), [](const Json& ranking) {
        return Content::Ranking{ranking.value("keeps_highest", false), ranking.value("pays_weekly", false),
                                ranking.value("clears_weekly", false), ReadList(ranking.at("rewards"), ReadRankReward)};
    });
    for (const auto& [room, ranking] : content.rankingByRoom) {
        Expect(content.rankings.Contains(ranking), "a duel room needs the ranking", ranking);
    }
}

void ReadPromotions(Content& content, const Json& file) {
    const auto read = [](const Json& entry) {
        return Content::Promotion{entry.at("title"), entry.at("picture"), entry.at("link")};
    };
    content.offers = ReadList(file.at("offers"), read);
    content.bigBanners = ReadList(file.at("big_banners"), read);
    content.smallBanners = ReadList(file.at("small_banners"), read);
}

}  // namespace

Content Content::Load(const std::filesystem::path& folder) {
    Content content{};
    const auto load = [&](const char* name, void (*read)(Content&, const Json&)) {
        try {
            const auto text = ReadFile(folder / name);
            if (!text) throw std::runtime_error("cannot be read");
            read(content, Json::parse(*text));
        } catch (const std::exception& error) {
            throw std::runtime_error(fmt::format("{}: {}", (folder / name).string(), error.what()));
        }
    };
    load("rules.json", ReadRules);
    load("values.json", ReadValues);
    load("notices.json", ReadNotices);
    load("shop.json", ReadShop);
    load("rewards.json", ReadRewards);
    load("promotions.json", ReadPromotions);
    return content;
}

}  // namespace zq::server
