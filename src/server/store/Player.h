#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/World.h"

namespace zq::server {

inline constexpr std::string_view kNick = "nick";

/// A handle to one stored account. It holds nothing itself, and must not outlive the request that made it.
class Player {
public:
    Player(World& served, AccountId account) : world(served), id(account) {}

    /// Nicknames are compared without regard to the case of Latin letters.
    static std::optional<Player> WithNick(World& world, std::string_view nick);

    /// The account id that the client logs in with.
    std::string Name() const;
    std::string Nick() const { return Value(kNick); }
    bool IsOnline() const { return world.presence.Find(id) != nullptr; }
    bool IsFriendOf(const Player& other) const;

    /// Empty when it was never set.
    std::string Value(std::string_view name) const;
    void SetValue(std::string_view name, std::string_view value) const;

    /// Nothing while the player is not in that ranking.
    std::optional<int> Points(std::string_view ranking) const;
    void SetPoints(std::string_view ranking, int points) const;

    World& world;
    const AccountId id;
};

}  // namespace zq::server
