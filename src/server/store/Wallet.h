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
    /// pay or has no room.
    [[nodiscard]] bool Exchange(const Goods& change);
    /// What a reward video pays, or a heart that one costs. Hearts stop at their most, and stars and gold from videos
    /// at the day's most; past that it does nothing and answers false.
    [[nodiscard]] bool AddFromVideo(std::string_view name, std::int64_t amount);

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
    void SetHearts(std::string_view kind, std::int64_t count);
    /// The same for a count that the client says, which raises hearts no further than their most.
    void SetHeartsUpToTheMost(std::string_view kind, std::int64_t count);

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
