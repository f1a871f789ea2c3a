#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "server/Goods.h"

namespace zq::server {

/// Everything that the server offers, as read from its folder of JSON files. In addresses, "{web}" stands for the host
/// and port of its web server.
struct Content {
    template <class Entry>
    using Table = OrderedMap<std::string, Entry>;

    struct Hearts {
        int most;
        int refillSeconds;
    };
    struct Letter {
        std::string title;
        std::string text;
        Goods goods;
        std::string links;
    };
    struct Item {
        std::string name;
        Goods price;     ///< Empty when the shop does not sell it.
        Goods proceeds;  ///< Empty when the shop does not take it back.
    };
    struct Package {
        Goods price;
        Goods goods;
        DateTime ends;
        std::string record;  ///< The JSON that the client reads.
    };
    struct Prize {
        Goods goods;
        int weight;
    };
    struct Coupon {
        std::string kind;  ///< An account redeems one coupon of each kind.
        bool preRegistration;
        bool singleUse;
        DateTime ends;
        Letter letter;
    };
    struct RankReward {
        enum class Condition { TopPercent, PointsAtLeast, RankWithin, RankBeyond };
        Condition condition;
        int threshold;
        int stars;
    };
    struct Ranking {
        bool keepsHighest;
        bool paysWeekly;
        bool clearsWeekly;
        std::vector<RankReward> rewards;
    };
    struct Promotion {
        std::string title;
        std::string picture;
        std::string link;
    };

    /// Throws `std::runtime_error`, naming the file at fault.
    static Content Load(const std::filesystem::path& folder);

    // rules.json
    std::string sender;
    Table<std::string> startingValues;
    Table<Hearts> hearts;
    Table<std::string> rankingByRoom;
    /// Nobody has played in a match younger than this.
    int duelOpeningSeconds;
    int inventoryPlaces;
    int stackSize;
    int mostFriends;
    /// The largest amount that one reward video pays.
    int mostPerVideo;
    int idleSeconds;
    /// How long a new connection may take for its first whole frame after the greeting.
    int firstFrameSeconds;

    // values.json, notices.json
    Table<std::string> publicValues;
    Table<Table<std::string>> notices;  ///< By name, then by language.
    std::string alert;

    // shop.json
    Table<Item> items;
    std::string priceTable;  ///< The JSON that the client reads.
    Table<Package> packages;
    Table<std::vector<Prize>> gachas;

    // rewards.json
    std::vector<Letter> attendance;
    Table<Coupon> coupons;
    Table<Ranking> rankings;

    // promotions.json
    std::vector<Promotion> offers;
    std::vector<Promotion> bigBanners;
    std::vector<Promotion> smallBanners;
};

}  // namespace zq::server
