#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>

#include "base/Numbers.h"
#include "base/Text.h"
#include "server/store/Mailbox.h"
#include "server/store/Wallet.h"
#include "server/topics/Topics.h"

namespace zq::server {
namespace {

constexpr std::string_view kAttendance = "login_reward";
/// The client reads it to learn that its address is confirmed.
constexpr std::string_view kConfirmedAddress = "e_mail";
/// Whether ads are lifted is the server's to say; the client only reads it.
constexpr std::string_view kNoAds = "no_ads";
constexpr int kShortestNick = 2;
constexpr int kLongestNick = 12;

/// Once a day, moves the player on to the next box of the attendance calendar and posts its goods. Answers the box of
/// the day, which is what the client shows as the days collected before it. The server's own record decides both.
std::int64_t Attend(const Player& player) {
    World& world = player.world;
    const auto last = world.db.Row("SELECT day, box FROM attendance WHERE account = ?", player.id);
    if (last && last->Number(0) >= world.Today()) return last->Number(1);

    const auto& calendar = world.content.attendance;
    const std::int64_t days = std::ssize(calendar);
    const std::int64_t box = last ? (std::max<std::int64_t>(last->Number(1), 0) % days + 1) % days : 0;
    world.db.Run("REPLACE INTO attendance VALUES (?, ?, ?)", player.id, world.Today(), box);
    Mailbox(player).PostGift(calendar.at(static_cast<std::size_t>(box)));
    return box;
}

std::string Read(const Player& player, std::string_view name) {
    const Content& content = player.world.content;
    if (content.hearts.Contains(name)) return Wallet(player).HeartState(name);
    if (content.rankings.Contains(name)) {
        const auto points = player.Points(name);
        return points ? std::to_string(*points) : "";
    }
    if (name == kAttendance) return std::to_string(Attend(player));
    return player.Value(name);
}

/// Clients send nicknames back unquoted, so one that needs quoting could never be addressed. Other players read it
/// wherever its owner speaks or ranks, so it may hold no character that disguises a text, which a line would lose, and
/// must show all that it holds.
bool IsNick(std::string_view nick) {
    const auto isBarred = [](char letter) { return letter == '|' || letter == '`'; };
    const int length = Utf16Length(nick);
    return length >= kShortestNick && length <= kLongestNick && std::ranges::none_of(nick, isBarred) &&
           !HasDisguising(nick) && ShowsAllThatItHolds(nick);
}

/// The marks of direction that a keyboard adds are taken out, rather than the name refused; the rest is checked.
void SetNick(const Player& player, std::string_view typed) {
    const std::string nick = WithoutDirectionMarks(typed);
    Require(IsNick(nick));
    const auto owner = Player::WithNick(player.world, nick);
    Require(!owner || owner->id == player.id, Refusal::Taken);
    player.SetValue(kNick, nick);
}

bool IsBalance(std::string_view name) {
    return name == kStars || name == kGold;
}

/// A duel room's rating moves only by the duels played there. A client's word on one is passed over.
bool IsRating(const Content& content, std::string_view name) {
    return std::ranges::any_of(content.rankingByRoom, [name](const auto& room) { return room.second == name; });
}

/// A balance is a whole number that the client's 32-bit counter holds, and an honest client sends nothing else.
void WriteBalance(const Player& player, std::string_view name, std::string_view value) {
    const int amount = Required(TryParseInt(value));
    // Refusing a debt would block every later upload, so it is written off instead.
    player.SetValue(name, std::to_string(std::max(amount, 0)));
}

/// What an account's values take, in names and in bytes, read once for an upload and kept as its pairs are written, so
/// that each pair costs a few lookups of its own name. The server's own values count too, though only the client's are
/// refused.
class Room {
public:
    explicit Room(const Player& player) : m_player(player) {
        const Record held =
            player.world.db
                .Row(
                    "SELECT count(*), ifnull(sum(length(CAST(name AS BLOB)) + length(CAST(value AS BLOB))), 0) "
                    "FROM private_values WHERE account = ?",
                    player.id)
                .value();
        m_names = held.Number(0);
        m_bytes = held.Number(1);
    }

    /// Whether the value fits in place of what the name holds now.
    bool Takes(std::string_view name, std::string_view value) const {
        const Content::Bounds& bounds = m_player.world.content.bounds;
        if (name.empty() || name.size() > static_cast<std::size_t>(bounds.longestValueName)) return false;
        const auto held = BytesOf(name);
        return (held || m_names < bounds.privateValuesPerAccount) &&
               m_bytes - held.value_or(0) + static_cast<std::int64_t>(name.size() + value.size()) <=
                   bounds.privateBytesPerAccount;
    }

    /// Writes the name's value by `write`, counting what it takes.
    void Write(std::string_view name, const std::function<void()>& write) {
        const auto before = BytesOf(name);
        write();
        const auto after = BytesOf(name);
        m_names += static_cast<int>(after.has_value()) - static_cast<int>(before.has_value());
        m_bytes += after.value_or(0) - before.value_or(0);
    }

private:
    std::optional<std::int64_t> BytesOf(std::string_view name) const {
        const auto row = m_player.world.db.Row(
            "SELECT length(CAST(name AS BLOB)) + length(CAST(value AS BLOB)) FROM private_values "
            "WHERE account = ? AND name = ? || ''",
            m_player.id, name);
        return row ? std::optional(row->Number(0)) : std::nullopt;
    }

    const Player& m_player;
    std::int64_t m_names = 0;
    std::int64_t m_bytes = 0;
};

/// Besides a nickname and a balance, a value that makes no sense is passed over: the client would offer a refused one
/// again with every later upload. So is the client's word on what only the server decides: a rating, the attendance,
/// the confirmed address, which only its confirmation writes, the lifted ads, and hearts beyond those that it has
/// left; and a value past the account's bounds.
void Write(const Player& player, Room& room, std::string_view name, std::string_view value) {
    const Content& content = player.world.content;
    if (IsRating(content, name) || name == kAttendance || name == kConfirmedAddress || name == kNoAds) {
        // Refusing the batch would block every later upload.
    } else if (name == kNick) {
        room.Write(name, [&] { SetNick(player, value); });
    } else if (content.hearts.Contains(name)) {
        if (const auto count = TryParseInt(Split(value, ":").front())) Wallet(player).LowerHearts(name, *count);
    } else if (const Content::Ranking* ranking = content.rankings.Find(name)) {
        const int points = TryParseInt(value).value_or(0);
        if (points > (ranking->keepsHighest ? player.Points(name).value_or(0) : 0)) player.SetPoints(name, points);
    } else if (IsBalance(name)) {
        room.Write(name, [&] { WriteBalance(player, name, value); });
    } else if (room.Takes(name, value)) {
        room.Write(name, [&] { player.SetValue(name, value); });
    }
}

Fields Get(Request& request) {
    Fields values;
    for (const std::string& name : request.Texts(request.world.content.bounds.valuesPerRequest)) {
        values.Add(Read(request.Sender(), name));
    }
    return values;
}

/// A name given twice is written once, with its last value, in the place where it came first. An upload of more pairs
/// than `values_per_request`, several times the game's largest, is refused before anything is written.
Fields Set(Request& request) {
    const Player player = request.Sender();
    const int most = request.world.content.bounds.valuesPerRequest;
    std::vector<std::pair<std::string, std::string>> pairs;
    std::unordered_map<std::string, std::size_t> places;
    for (int read = 0; !request.Verbatim().empty(); ++read) {
        Require(read < most);
        std::string name = request.Text();
        std::string value = request.Text();
        const auto [place, added] = places.try_emplace(name, pairs.size());
        if (added) {
            pairs.emplace_back(std::move(name), std::move(value));
        } else {
            pairs[place->second].second = std::move(value);
        }
    }
    Room room(player);
    for (const auto& [name, value] : pairs) Write(player, room, name, value);
    return {"ok"};
}

Fields Add(Request& request) {
    const std::string name = request.Text();
    Require(IsBalance(name) || request.world.content.hearts.Contains(name));
    // The client adds only what a reward video pays, and spends.
    const int amount = request.Int();
    Require(amount <= request.world.content.mostPerVideo);
    Require(Wallet(request.Sender()).AddFromVideo(name, amount));
    return {"ok"};
}

}  // namespace

Commands PrivateValueCommands() {
    return {{"ge", Get}, {"se", Set}, {"se_hush", Set}, {"ad", Add}};
}

}  // namespace zq::server
