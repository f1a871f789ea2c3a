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
    struct DrawPoints {
        std::int64_t atStart;
        std::int64_t perDraw;
    };
    struct Pace {
        int perSecond;
        int burst;
    };
    struct Chat {
        Pace sender;    ///< For each account.
        Pace everyone;  ///< For all of them together, which is what each reader receives.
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
    /// A side unheard for longer has left the match, as its opponent's client sees it.
    int duelSilenceSeconds;
    /// The longest relay in bytes, and how many a side may send at once and then each second.
    int longestRelay;
    int relayBurst;
    int relaysPerSecond;
    /// A relay that would leave more than this many bytes waiting for the opponent cuts its sender off.
    int relayBacklog;
    int inventoryPlaces;
    int stackSize;
    int mostFriends;
    /// The largest amount that one reward video pays.
    int mostPerVideo;
    /// The most that reward videos pay an account in stars and gold together in a UTC day.
    int mostPerDayFromVideos;
    int idleSeconds;
    Chat chat;
    /// The client's points for the gacha, of which an account has only its first ones.
    DrawPoints drawPoints;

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
