/*
 * Keeps a stored copy of the offer list in step with the server and turns it into offers, and
 * builds the keys, picture addresses and links that go with them. Refresh lets Update replace the
 * stored text when its version differs, then parses whatever is stored, so online and offline
 * callers end on the same path.
 */
#include "game/ads/promotion/OfferWall.h"

#include <fmt/core.h>

#include "base/Numbers.h"
#include "base/Text.h"
#include "device/Phone.h"
#include "game/frame/G.h"
#include "game/frame/STM.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/net/Net_ST.h"

namespace zq::OfferWall {
namespace {

constexpr std::string_view kVersionKey = "OFFERWALL_VER";
constexpr std::string_view kListKey = "OFFERWALL_LIST";
constexpr std::string_view kIosAppPage = "https://store.example.com/app/id";

bool IsIos() {
    return device::Phone::Current().platform == device::Platform::Ios;
}

Routine Update(Ref<Behaviour> reader, bool& hasFailed) {
    Net_ST& net = Net_ST::I();
    ScriptNet versionSender;
    net.OfferWall_ver(versionSender);
    QueueObj versionReply = co_await net.Receive_Coroutine(versionSender);
    versionReply.m_msg_receive.Skip(1);
    const std::string version = versionReply.m_msg_receive.NextToken();
    if (version == net.LOADTEXT(kVersionKey)) co_return;

    // A sender of its own, or a late version would be taken for the list.
    ScriptNet listSender;
    net.OfferWall_list(listSender, StoreKey("_vx"));
    QueueObj reply = co_await net.Receive_Coroutine(listSender);
    hasFailed = reply.Failed();
    if (hasFailed) {
        reply.LogFailure("Check_List_0");
        co_return STM::I().Default_Event(reader, reader->Object(), reply.m_netType, reply.m_msg_receive);
    }
    reply.m_msg_receive.Skip(1);
    // Version and list are written together, after the list has arrived. A failed download thus
    // leaves the old version in place, and the next refresh asks for the list again.
    net.SAVETEXT(kVersionKey, version);
    net.SAVETEXT(kListKey, reply.m_msg_receive.Rest());
}

}  // namespace

Routine Refresh(Ref<Behaviour> reader, bool isOnline, std::optional<Offers>& offers) {
    bool hasFailed = false;
    if (isOnline) {
        co_await Update(reader, hasFailed);
    } else if (BuildSettings::IsTestBuild()) {
        STM::I().ShowToast("[오프라인] 기존의 리스트 불러오기");
    }
    // The flag also stays false when the version was unchanged or the game is offline, and the
    // list from an earlier run is parsed then.
    if (!hasFailed) offers = Parse(Net_ST::I().LOADTEXT(kListKey));
}

Offers Parse(std::string_view list) {
    MSG_paser fields(list);
    Offers offers;
    // A count that is no number becomes 0 and gives no offers. An entry takes five fields, of
    // which the second and fourth are kept.
    for (int left = TryParseInt(fields.NextToken()).value_or(0); left > 0; --left) {
        fields.Skip(1);
        std::string productId = fields.NextToken();
        fields.Skip(1);
        if (fields.AtEnd()) break;
        offers.push_back({std::move(productId), fields.NextToken()});
        fields.Skip(1);
    }
    return offers;
}

// On iOS, the edition that uses the argument gets "apple_vx" for "_vx"; the others ignore it.
std::string StoreKey(std::string_view tessalineSuffix) {
    std::string store = IsIos() ? "apple" : "google";
    switch (G::BuildSettings().PublisherType) {
        case PublisherType::Orbelin: return store + "_ob";
        case PublisherType::Tessaline: return store + std::string(tessalineSuffix);
        case PublisherType::Quintal: return store + "_qt";
        default: return store;
    }
}

// With "_i", "a/b.png" becomes "a/b_i.png". The search runs from the end, so earlier dots in the
// address don't matter.
std::string WithSuffix(std::string imageUrl, std::string_view suffix) {
    const std::size_t dot = imageUrl.rfind('.');
    return dot == std::string::npos ? "" : imageUrl.insert(dot, suffix);
}

bool IsOut(std::string_view productId) {
    return !productId.empty() && !Contains(ToLower(productId), "comingsoon");
}

// The name goes into the query as it stands, so the caller must have URL-encoded it.
std::string StoreLink(std::string_view productId, std::string_view referrerName) {
    if (IsIos()) return fmt::format("{}{}", kIosAppPage, productId);
    return fmt::format("market://details?id={}&referrer=ow_{}", productId, referrerName);
}

}  // namespace zq::OfferWall
