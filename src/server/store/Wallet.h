#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "server/Fields.h"
#include "server/Goods.h"
#include "server/store/Player.h"

namespace zq::server {

/// What a player owns: stars, gold, two kinds of hearts that refill with time, and an inventory of limited room.
class Wallet {
public:
    explicit Wallet(const Player& owner) : m_owner(owner), m_world(owner.world) {}

    /// Adds the amounts, of which negative ones are payments. It does nothing and answers false when the player cannot
    /// pay or has no room. Hearts stop at their most, and what a grant holds past it is not kept.
    [[nodiscard]] bool Exchange(const Goods& change);
    /// What a reward video pays, in any currency, or a heart that one costs. Whatever it pays counts by its `Worth`
    /// against the day's most that videos pay, and hearts stop at their most; past the day's most it does nothing and
    /// answers false.
    [[nodiscard]] bool AddFromVideo(std::string_view name, std::int64_t amount);
    /// What one of a currency counts for among the grants of videos: a star or a piece of gold one, and a heart the
    /// most stars and gold that the shop gives for one, so that no way through the shop makes a heart worth more.
    static std::int64_t Worth(const Content& content, std::string_view currency);

    /// Takes the points that a draw costs. The client keeps them on the device, counts them down from the same start,
    /// and has no way to earn more, so the server keeps its own count. Answers false, taking nothing, when too few are
    /// left.
    [[nodiscard]] bool PayForDraw();

    /// Stars, gold and the heart group, as login and inventory replies carry them.
    Fields Balances() const;
    /// The balances and then the inventory.
    Fields Holdings() const;

    /// `count:seconds until the next:most`.
    std::string HeartState(std::string_view kind) const;
    /// The one way in which hearts are written: between none and their most.
    void SetHearts(std::string_view kind, std::int64_t count);
    /// A count that the client says it has left, after spending: it lowers the hearts, and never raises them above the
    /// server's own figure for the moment, refills included.
    void LowerHearts(std::string_view kind, std::int64_t count);

private:
    struct Hearts {
        std::int64_t count;
        std::int64_t refillingSince;
    };

    Hearts HeartsNow(std::string_view kind) const;
    std::int64_t Amount(std::string_view name) const;
    void SetAmount(std::string_view name, std::int64_t amount);
    Goods Inventory() const;
    std::int64_t PlacesFor(const Goods& goods) const;

    Player m_owner;
    World& m_world;
};

}  // namespace zq::server
