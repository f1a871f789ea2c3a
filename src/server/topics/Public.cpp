// What is the same for everybody and needs no login: public values, notices, promotions and usage counters.

#include <fmt/core.h>

#include "base/Text.h"
#include "server/Version.h"
#include "server/topics/Topics.h"

namespace zq::server {
namespace {

constexpr int kLongestCounterName = 200;

Fields AttendanceCalendar(const Content& content) {
    Fields days{content.attendance.size()};
    for (std::size_t day = 0; day < content.attendance.size(); ++day) {
        days.Add(fmt::format("Lo{}", day), FormatGoods(content.attendance[day].goods));
    }
    return days;
}

Fields Banners(Request& request) {
    const Content& content = request.world.content;
    const auto& banners = request.Text() == "small" ? content.smallBanners : content.bigBanners;
    const std::string language = request.Language();
    Fields list{banners.size()};
    for (const auto& banner : banners) {
        list.Add(banner.title.In(language), request.Located(banner.picture), request.Located(banner.link));
    }
    return list;
}

Fields PublicValue(Request& request) {
    const Content& content = request.world.content;
    const std::string name = request.Text();
    if (name == "my_name") return {name, fmt::format("g{:016x}", SystemEntropy())};
    if (name == "login_goods") return {name, AttendanceCalendar(content)};
    if (name == "event_urls") return {name, Banners(request)};

    const std::string* value = content.publicValues.Find(name);
    return {name, value ? *value : ""};
}

/// The text is left out when the client's copy is current.
Fields Notice(Request& request) {
    const auto* texts = request.world.content.notices.Find(request.Text());
    const std::string knownVersion = request.Text();
    if (!texts) return {"", ""};

    const std::string& text = texts->In(request.Text());
    const std::string version = VersionOf(text);
    return {version == knownVersion ? "" : text, version};
}

Fields OfferList(Request& request) {
    const auto& offers = request.world.content.offers;
    const std::string language = request.Language();
    Fields list{offers.size()};
    for (const auto& offer : offers) {
        list.Add(offer.title.In(language), request.Located(offer.link), "", request.Located(offer.picture), "");
    }
    return list;
}

Fields OfferListVersion(Request& request) {
    return {VersionOf(OfferList(request).Text())};
}

/// One record serves all three kinds of counter: it gives the sum, the mean and the highest value. Anyone may count,
/// so the names stay within their bound: once they are at it, a new one takes the place of the one reported least.
/// A few peers that make up names then only take each other's places, while those that every game reports stay.
Fields Count(World& world, std::string_view name, int value) {
    const std::string kept = Utf16Prefix(name, kLongestCounterName);
    const bool known = world.db.Row("SELECT 1 FROM counters WHERE name = ?", kept).has_value();
    if (!known &&
        world.db.Number("SELECT count FROM tallies WHERE name = 'counters'") >= world.content.bounds.counters) {
        world.db.Run(
            "DELETE FROM counters WHERE name = "
            "(SELECT name FROM counters WHERE reports = (SELECT min(reports) FROM counters) LIMIT 1)");
    }
    world.db.Run(
        "INSERT INTO counters VALUES (?, 1, ?2, ?2) ON CONFLICT (name) "
        "DO UPDATE SET reports = reports + 1, total = total + ?2, highest = max(highest, ?2)",
        kept, value);
    return {"ok"};
}

Fields CountUsage(Request& request) {
    const std::string name = request.Text();
    return Count(request.world, name, request.Int());
}

Fields CountAd(Request& request) {
    const std::string kind = request.Text();
    const std::string place = request.Text();
    return Count(request.world, fmt::format("ad/{}/{}", kind, place), request.Int());
}

}  // namespace

Commands PublicCommands() {
    using enum Access;
    return {
        {"ge_pu", PublicValue, Anyone},
        {"pv", Notice, Anyone},
        {"offerwall|ver", OfferListVersion, Anyone},
        {"offerwall|list", OfferList, Anyone},
        {"log_add", CountUsage, Anyone},
        {"log_mid", CountUsage, Anyone},
        {"log_max", CountUsage, Anyone},
        {"pay_ad", CountAd, Anyone},
    };
}

}  // namespace zq::server
