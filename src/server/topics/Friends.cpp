/*
 * Answers the friend commands: lists, requests and messages. A request is a row from its sender to
 * its receiver, who accepts or denies it. Accepting swaps it for two friend rows, one under each
 * account, so each side's list and count come from its own rows. Asking checks only the sender's
 * list for room, while accepting checks both, since either may have filled while the request
 * waited.
 */
#include <algorithm>

#include <fmt/core.h>

#include "base/Text.h"
#include "server/topics/Topics.h"
#include "wire/Frames.h"

namespace zq::server {
namespace {

bool IsFull(const Player& player) {
    return player.world.db.Number("SELECT count(*) FROM friends WHERE account = ?", player.id) >=
           player.world.content.mostFriends;
}

// Rounds down, so 119 seconds give "1". A moment ahead of the world's clock gives "0", not a
// negative number.
std::string MinutesSince(const World& world, std::int64_t moment) {
    return std::to_string(std::max<std::int64_t>(world.now - moment, 0) / kSecondsPerMinute);
}

/// The details that a list was asked to add to each row. Any but these two are private and read as empty.
Fields Details(const Player& player, const std::vector<std::string>& names) {
    const Record account =
        player.world.db.Row("SELECT language, login_days FROM accounts WHERE id = ?", player.id).value();
    Fields details;
    for (const std::string& name : names) {
        details.Add(name == "area" ? account.Text(0) : name == "login_days" ? account.Text(1) : "");
    }
    return details;
}

Fields ListFriends(Request& request) {
    World& world = request.world;
    const std::vector<std::string> details = request.Texts(world.content.bounds.detailsPerList);
    const std::vector<Record> rows = world.db.Rows(
        "SELECT id, last_login FROM friends JOIN accounts ON id = friend WHERE account = ? ORDER BY last_login DESC, "
        "id",
        request.Sender().id);

    Fields list{world.content.mostFriends, rows.size()};
    for (const Record& row : rows) {
        const Player player(world, row.Number(0));
        // An online friend gets an empty field, since "0" could also mean one who logged in under
        // a minute ago and left.
        list.Add(player.Nick(), player.IsOnline() ? "" : MinutesSince(world, row.Number(1)), Details(player, details));
    }
    return list;
}

Fields ListRequests(Request& request) {
    World& world = request.world;
    const std::vector<std::string> details = request.Texts(world.content.bounds.detailsPerList);
    // Oldest first and cut at the friend limit, so later requests come into view as earlier ones
    // are answered.
    const std::vector<Record> rows =
        world.db.Rows("SELECT sender, sent FROM friend_requests WHERE account = ? ORDER BY sent, sender LIMIT ?",
                      request.Sender().id, world.content.mostFriends);

    Fields list{rows.size()};
    for (const Record& row : rows) {
        const Player player(world, row.Number(0));
        list.Add(player.Nick(), MinutesSince(world, row.Number(1)), Details(player, details));
    }
    return list;
}

Fields Ask(Request& request) {
    const Player sender = request.Sender();
    const auto other = Player::WithNick(request.world, request.Text());
    // A request is answered by nickname, so its sender needs one.
    if (!other || other->id == sender.id || sender.Nick().empty()) return {"fail"};
    if (sender.IsFriendOf(*other)) return {"ok"};
    if (IsFull(sender)) return {"over"};

    Database& db = request.world.db;
    const std::int64_t most = request.world.content.bounds.friendRequestsPerAccount;
    const bool asked =
        db.Row("SELECT 1 FROM friend_requests WHERE account = ? AND sender = ?", other->id, sender.id).has_value();
    // A request that is already waiting skips both limits, since asking again only renews its
    // time. A new one is bounded twice: by what waits for the receiver and by what the sender has
    // open.
    if (!asked && (db.Number("SELECT count(*) FROM friend_requests WHERE account = ?", other->id) >= most ||
                   db.Number("SELECT count(*) FROM friend_requests WHERE sender = ?", sender.id) >= most)) {
        return {"fail"};
    }
    db.Run("REPLACE INTO friend_requests VALUES (?, ?, ?)", other->id, sender.id, request.world.now);
    return {"ok"};
}

Fields Accept(Request& request) {
    Database& db = request.world.db;
    const Player player = request.Sender();
    const auto asker = Player::WithNick(request.world, request.Text());
    if (!asker || !db.Row("SELECT 1 FROM friend_requests WHERE account = ? AND sender = ?", player.id, asker->id)) {
        return {"fail"};
    }
    if (IsFull(player)) return {"full_me"};
    if (IsFull(*asker)) return {"full_friend"};

    // If both had asked each other, this clears both requests. Otherwise the second would outlive
    // the friendship it asks for.
    db.Run("DELETE FROM friend_requests WHERE account IN (?1, ?2) AND sender IN (?1, ?2)", player.id, asker->id);
    db.Run("INSERT INTO friends VALUES (?1, ?2), (?2, ?1)", player.id, asker->id);
    return {"ok"};
}

/// Runs a deletion that takes the sender and the player named, and answers whether it removed anything.
Fields Remove(Request& request, Sql deletion) {
    const auto other = Player::WithNick(request.world, request.Text());
    // An unknown nickname fails before the deletion runs; otherwise RETURNING yields a record only
    // if a row was removed.
    return {other && request.world.db.Row(deletion, request.Sender().id, other->id) ? "ok" : "fail"};
}

Fields Deny(Request& request) {
    return Remove(request, "DELETE FROM friend_requests WHERE account = ? AND sender = ? RETURNING 1");
}

Fields Unfriend(Request& request) {
    // For accounts 3 and 7 this removes both (3, 7) and (7, 3). SQLite deletes all matching rows
    // before it returns the first, so reading one record is enough.
    return Remove(request, "DELETE FROM friends WHERE account IN (?1, ?2) AND friend IN (?1, ?2) RETURNING 1");
}

/// The friend's alert ticker shows the last field, which holds the typed text, under the sender's true nickname. The
/// game writes a word and its nickname before it, and the text as typed, which has fewer separators than letters.
Fields Message(Request& request) {
    // A text of 5 letters with at most 4 separators makes up to 5 fields, and the two before it
    // make 7.
    constexpr int kMostFields = kLongestMessage + 2;
    const auto receiver = Player::WithNick(request.world, request.Text());
    const std::vector<std::string> message = request.Texts(kMostFields);
    Require(!message.empty());
    // Nothing is stored for later, so a message to an offline friend fails.
    if (!receiver || !receiver->IsFriendOf(request.Sender()) || !receiver->IsOnline()) return {"fail"};
    // The limit is measured on the text as it will be shown, without the nickname put before it.
    const std::string text = WithoutDisguising(message.back());
    if (Utf16Length(text) > kLongestMessage) return {"fail"};

    request.Push(receiver->id, wire::kAlertPush, {fmt::format("{}: {}", request.Sender().Nick(), text)});
    return {"ok"};
}

}  // namespace

Commands FriendCommands() {
    return {
        {"friend|my_list", ListFriends}, {"friend|req_list", ListRequests}, {"friend|send", Ask},
        {"friend|accept", Accept},       {"friend|denied", Deny},           {"friend|delete", Unfriend},
        {"friend|msg", Message},
    };
}

}  // namespace zq::server
