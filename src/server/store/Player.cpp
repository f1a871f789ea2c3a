/*
 * Reads and writes one account's rows straight through the database on each call, so nothing is
 * cached between calls.
 */
#include "server/store/Player.h"

namespace zq::server {

// The literal 'nick' and NOCASE match the partial unique index `nicknames`, so at most one account
// is found.
std::optional<Player> Player::WithNick(World& world, std::string_view nick) {
    const auto row =
        world.db.Row("SELECT account FROM private_values WHERE name = 'nick' AND value = ? COLLATE NOCASE", nick);
    if (!row) return std::nullopt;
    return Player(world, row->Number(0));
}

std::string Player::Name() const {
    // Unlike `Value`, this has no fallback: the account's row must still exist.
    return world.db.Row("SELECT name FROM accounts WHERE id = ?", id).value().Text(0);
}

// Looks one way only; a row from `other` to this account does not count.
bool Player::IsFriendOf(const Player& other) const {
    return world.db.Row("SELECT 1 FROM friends WHERE account = ? AND friend = ?", id, other.id).has_value();
}

std::string Player::Value(std::string_view name) const {
    // The concatenation hides the name from the planner, which would otherwise plan again for every name it is given.
    const auto row = world.db.Row("SELECT value FROM private_values WHERE account = ? AND name = ? || ''", id, name);
    return row ? row->Text(0) : "";
}

void Player::SetValue(std::string_view name, std::string_view value) const {
    // Updating in place fires the `kept_by_gold` trigger, which REPLACE would not. A nick held by
    // another account still violates `nicknames`.
    world.db.Run("INSERT INTO private_values VALUES (?, ?, ?3) ON CONFLICT (account, name) DO UPDATE SET value = ?3",
                 id, name, value);
}

std::optional<int> Player::Points(std::string_view ranking) const {
    const auto row = world.db.Row("SELECT points FROM scores WHERE account = ? AND ranking = ?", id, ranking);
    if (!row) return std::nullopt;
    return static_cast<int>(row->Number(0));
}

void Player::SetPoints(std::string_view ranking, int points) const {
    world.db.Run("REPLACE INTO scores VALUES (?, ?, ?)", id, ranking, points);
}

}  // namespace zq::server
