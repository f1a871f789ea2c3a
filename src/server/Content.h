#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "server/Goods.h"

namespace zq::server {

/// The codes of the languages that the client speaks. English comes first: it answers any other code.
inline constexpr std::array<std::string_view, 15> kLanguages{"en", "ko", "ja", "zh_cn", "zh_tw", "pt", "es", "de",
                                                             "ru", "ar", "fr", "id",    "it",    "vi", "th"};

/// The place in `kLanguages` of the language of `code`, or of English.
std::size_t LanguageIndex(std::string_view code);
/// One of `kLanguages`: that of `code`, or English.
inline std::string_view LanguageOf(std::string_view code) {
    return kLanguages.at(LanguageIndex(code));
}

/// A text that the player reads, in each of `kLanguages`. In the files it is an object of the language codes.
struct Words {
    /// In the language of `code`, or in English.
    const std::string& In(std::string_view code) const;
    const std::string& English() const { return texts.front(); }

    std::array<std::string, kLanguages.size()> texts;
};

/// Everything that the server offers, as read from its folder of JSON files. In addresses, "{web}" stands for the host
/// and port of its web server, and "{language}" for the player's language, for a picture with words in it.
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
    /// An allowance that refills at a steady rate up to a burst.
    struct Pace {
        /// What an allowance of `left`, counted at `since`, holds at `now`.
        std::int64_t Refilled(std::int64_t left, std::int64_t since, std::int64_t now) const {
            return std::min<std::int64_t>(left + std::max<std::int64_t>(now - since, 0) * perSecond, burst);
        }

        int perSecond;
        int burst;
    };
    /// A steady rate, and the most that may come at once: of lines, or of bytes.
    struct Rate {
        double perSecond;
        double burst;
    };
    struct Chat {
        Rate sender;    ///< For each account.
        Rate address;   ///< For all accounts of one address together.
        Rate everyone;  ///< For all of them together, which is what each reader receives.
        Rate share;     ///< A sender within it is quiet, and may take the last of everyone's.
    };
    /// Of the bytes that a player's requests push to other players.
    struct Pushes {
        Rate sender;    ///< For each sender, to all others together.
        Rate receiver;  ///< For each receiver, from all others together.
        Rate share;     ///< A sender within it, to that receiver, may take the last of the receiver's.
    };
    struct Letter {
        Words title;
        Words text;
        Goods goods;
        std::string links;
    };
    struct Item {
        Words name;
        Goods price;     ///< Empty when the shop does not sell it.
        Goods proceeds;  ///< Empty when the shop does not take it back.
    };
    struct Package {
        Goods price;
        Goods goods;
        DateTime ends;
        /// The JSON that the client reads, in each language.
        std::array<std::string, kLanguages.size()> records;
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
    /// How much a peer may make the server keep, for each account or address and in all (`bounds` in rules.json).
    struct Bounds {
        int accounts;
        int joinsPerDay;
        int joinsPerAddressPerDay;
        int socialLinksPerAccount;
        int privateValuesPerAccount;
        /// Of names and values together.
        int privateBytesPerAccount;
        int longestValueName;
        int counters;
        /// The newest are kept.
        int farewells;
        /// Waiting for an account, and sent by it.
        int friendRequestsPerAccount;
        /// Titles and texts of the mail from players in a box.
        int playerMailBytesPerAccount;
        int outsideMailsPerDay;
        /// The newest are kept, of an account and of all.
        int outsideMailsPerAccount;
        int outsideMails;
        /// In bytes, of the address, title and text together.
        int longestOutsideMail;
        /// The newest are kept.
        int confirmationKeysPerAccount;
        /// The server's own mails in a box; the oldest give way, those read or claimed first.
        int serverMailsPerAccount;
        /// Reports of chat lines in all; the oldest give way.
        int chatReports;
        // The most items that one request may carry, past which it is refused before anything changes.
        /// Pairs of an upload (`se`, `se_hush`), and names of a read (`ge`).
        int valuesPerRequest;
        /// Ids of a mail request (`m_r`, `m_d`).
        int mailsPerRequest;
        /// Details asked for each row of a friend list.
        int detailsPerList;
        /// Items of a trade (`inven|buy`, `inven|sell`).
        int goodsPerTrade;
    };
    struct Promotion {
        Words title;
        std::string picture;
        std::string link;
    };

    /// Throws `std::runtime_error`, naming the file at fault, and the key of a text that misses a language.
    static Content Load(const std::filesystem::path& folder);

    /// The letter of the game that was posted with these English texts, if the content still has it.
    const Letter* FindLetter(std::string_view englishTitle, std::string_view englishText) const;
    /// "Stardust x10, Moon Pebble x3": the goods, each with the name of its item.
    Words Describe(const Goods& goods) const;
    /// The goods of an English description, if each of its names is that of an item.
    std::optional<Goods> Undescribe(std::string_view englishDescription) const;

    // rules.json
    std::string sender;
    Table<std::string> startingValues;
    Table<Hearts> hearts;
    Table<std::string> rankingByRoom;
    /// Nobody has played in a match younger than this.
    int duelOpeningSeconds;
    /// A side unheard for longer has left the match, as its opponent's client sees it.
    int duelSilenceSeconds;
    /// How long past the opening a side that has not been heard yet may still be loading its board. Its silence counts
    /// from its first sign of life, or after that.
    int duelLoadingSeconds;
    /// Past the longest that a match can last, with a little more for its last counts and reports, the server ends it.
    int duelSlackSeconds;
    /// The longest relay in bytes, and how many a side may send at once and then each second.
    int longestRelay;
    Pace relays;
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
    Pushes pushes;
    /// The client's points for the gacha, of which an account has only its first ones.
    DrawPoints drawPoints;
    /// How long a new connection may take for its first whole frame after the greeting.
    int firstFrameSeconds;
    Bounds bounds;

    // values.json, notices.json
    Table<std::string> publicValues;
    /// The clock of a match, "TimeLimit", in seconds.
    int duelSeconds = 0;
    Table<Words> notices;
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
