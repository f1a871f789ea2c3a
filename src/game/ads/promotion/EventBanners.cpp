/*
 * Turns the text of a banner reply into records, taking the fields from the front in the order
 * title, picture address, link.
 */
#include "game/ads/promotion/EventBanners.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "game/net/MSG_paser.h"

namespace zq {

std::optional<std::vector<Obj_banner>> ReadEventBanners(MSG_paser& reply) {
    Log::Info("[URLs]:{}", reply.Rest());
    // Offline, before any list has arrived, the answer is empty.
    if (reply.Rest().empty()) return std::nullopt;
    if (reply.NextToken() != "event_urls") Log::Error("네트워크 에러 event_urls: 원하지않는값 전달");
    const std::optional<int> count = TryParseInt(reply.NextToken());
    if (!count) return std::nullopt;

    std::vector<Obj_banner> banners;
    // The signed size makes a count below zero give an empty list, where an unsigned comparison
    // would take it for a huge limit.
    while (std::ssize(banners) < *count) {
        Obj_banner banner{.m_link_title = reply.NextToken()};
        if (reply.AtEnd()) break;
        banner.m_link_img = reply.NextToken();
        banner.m_link_move = reply.NextToken();
        banners.push_back(std::move(banner));
    }
    return banners;
}

}  // namespace zq
