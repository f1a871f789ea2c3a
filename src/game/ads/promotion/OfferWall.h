#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"

/// The server's list of the maker's other games. It is kept in the store, and crosses the network only when its version
/// has changed.
namespace zq::OfferWall {

struct Offer {
    /// A store's id of the game, or a web address.
    std::string productId;
    std::string imageUrl;
};

using Offers = std::vector<Offer>;

/// Gives the stored list, brought up to date first if `isOnline`. When that fails, the error is shown under `reader`
/// and `offers` is left without a value. It must outlive the routine.
Routine Refresh(Ref<Behaviour> reader, bool isOnline, std::optional<Offers>& offers);

/// No more offers than the text holds, whatever its count claims.
Offers Parse(std::string_view list);

/// "google" or "apple" with the edition's suffix, which for one edition depends on what is asked for.
std::string StoreKey(std::string_view tessalineSuffix);

/// The address of another form of a picture; empty when there is no "." to put the suffix before.
std::string WithSuffix(std::string imageUrl, std::string_view suffix);

/// False for a game that is only announced.
bool IsOut(std::string_view productId);
std::string StoreLink(std::string_view productId, std::string_view referrerName);

}  // namespace zq::OfferWall
