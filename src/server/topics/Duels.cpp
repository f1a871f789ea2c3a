#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "base/Numbers.h"
#include "base/Text.h"
#include "server/topics/Topics.h"
#include "wire/Frames.h"

namespace zq::server {
namespace {

constexpr int kFirstRating = 1200;
constexpr int kLowestRating = 100;
/// The most that one duel moves a rating.
constexpr double kRatingStep = 32;
/// A player who is this far ahead is expected to win ten times as often.
constexpr double kTenfoldLead = 400;

constexpr std::size_t kLongestIntroduction = 256;

struct Outcome {
    std::string_view reported;
    /// What the opponent reports when it agrees.
    std::string_view agreed;
    std::string_view pushedToReporter;
    std::string_view pushedToOpponent;
    /// The reporter's share of the point. Without one the ratings stay.
    std::optional<double> score;
};

constexpr Outcome kWon{"win", "lost", "win", "lost", 1.0};
constexpr Outcome kLost{"lost", "win", "lost", "win", 0.0};
constexpr Outcome kDrawn{"draw", "draw", "draw", "draw", 0.5};
// The client knows only the second spelling.
constexpr Outcome kCancelled{"cancel", "cancel", "cancle", "cancle", std::nullopt};

/// A match as one of its two players sees it.
struct Side {
    Player player;
    Player opponent;
    std::string ranking;
    std::int64_t paired;
    bool decided;
};

/// Nobody has played yet in the first seconds of a match, so walking away then calls it off and does not lose it.
bool HasBegun(const Side& side) {
    const World& world = side.player.world;
    return world.now - side.paired >= world.content.duelOpeningSeconds;
}

/// What the player has reported of the match while the opponent has not.
std::optional<std::string> ClaimOf(const Player& player) {
    const auto row = player.world.db.Row("SELECT result FROM duel_claims WHERE account = ?", player.id);
    return row ? std::optional(row->Text(0)) : std::nullopt;
}

std::optional<Side> FindSide(const Player& player) {
    const auto row =
        player.world.db.Row("SELECT opponent, ranking, paired, decided FROM duel_sides WHERE account = ?", player.id);
    if (!row) return std::nullopt;
    return Side{player, Player(player.world, row->Number(0)), row->Text(1), row->Number(2), row->Number(3) != 0};
}

int Rating(const Player& player, std::string_view ranking) {
    return player.Points(ranking).value_or(kFirstRating);
}

void MoveRatings(const Side& side, double score) {
    const int own = Rating(side.player, side.ranking);
    const int other = Rating(side.opponent, side.ranking);
    const double expected = 1 / (1 + std::pow(10, (other - own) / kTenfoldLead));
    const int gain = RoundToInt(kRatingStep * (score - expected));
    side.player.SetPoints(side.ranking, std::max(SaturatingAdd(own, gain), kLowestRating));
    side.opponent.SetPoints(side.ranking, std::max(SaturatingAdd(other, -gain), kLowestRating));
}

void TellResult(Request& request, const Player& player, const Player& opponent, std::string_view ranking,
                std::string_view word) {
    const Fields push{"msg", "result", word, fmt::format("{},{}", Rating(player, ranking), Rating(opponent, ranking))};
    if (player.IsOnline()) return request.Push(player.id, wire::kDuelPush, push);
    request.world.db.Run("REPLACE INTO undelivered_results VALUES (?, ?)", player.id, push.Text());
}

enum class Tell { Both, OpponentOnly };

void Decide(Request& request, const Side& side, const Outcome& outcome, Tell tell) {
    if (side.decided) return;
    request.world.db.Run("UPDATE duel_sides SET decided = 1 WHERE account IN (?, ?)", side.player.id, side.opponent.id);
    if (outcome.score) MoveRatings(side, *outcome.score);
    if (tell == Tell::Both) TellResult(request, side.player, side.opponent, side.ranking, outcome.pushedToReporter);
    TellResult(request, side.opponent, side.player, side.ranking, outcome.pushedToOpponent);
}

void Part(const Side& side) {
    side.player.world.db.Run("DELETE FROM duel_sides WHERE account IN (?, ?)", side.player.id, side.opponent.id);
}

std::optional<std::string> TakeMissedResult(const Player& player) {
    const auto row = player.world.db.Row("DELETE FROM undelivered_results WHERE account = ? RETURNING push", player.id);
    return row ? std::optional(row->Text(0)) : std::nullopt;
}

Session* FindWaiting(const World& world, std::string_view room) {
    for (const auto& [account, session] : world.presence) {
        if (session->seat && session->seat->room == room) return session;
    }
    return nullptr;
}

void Introduce(Request& request, const Player& player, const Player& opponent, std::string_view ranking,
               std::string_view opponentsIntroduction) {
    request.world.db.Run("INSERT INTO duel_sides VALUES (?, ?, ?, ?, 0)", player.id, opponent.id, ranking,
                         request.world.now);
    request.Push(player.id, wire::kDuelPush,
                 {"msg", "match", opponent.Name(), Rating(opponent, ranking), opponent.Nick(), opponentsIntroduction});
}

Fields Rooms(Request& request) {
    std::vector<std::string> rooms;
    for (const auto& [room, ranking] : request.world.content.rankingByRoom) rooms.push_back(room);
    return {Join(rooms, ",")};
}

Fields Enter(Request& request) {
    const Player player = request.Sender();
    const Session::Seat seat{request.Text(), request.Text()};
    const std::string* ranking = request.world.content.rankingByRoom.Find(seat.room);
    if (!ranking || seat.introduction.size() > kLongestIntroduction) return {"fail"};
    if (request.session.seat) return {"already", Rating(player, *ranking)};

    AbandonDuel(request);
    TakeMissedResult(player);
    if (Session* waiting = FindWaiting(request.world, seat.room)) {
        const Player opponent(request.world, waiting->account.value());
        Introduce(request, player, opponent, *ranking, waiting->seat->introduction);
        Introduce(request, opponent, player, *ranking, seat.introduction);
        request.Afterwards([waiting] { waiting->seat.reset(); });
    } else {
        request.Afterwards([&request, seat] { request.session.seat = seat; });
    }
    return {"ok", Rating(player, *ranking)};
}

/// A client leaves only while it believes that it is waiting, so a match found here has crossed this request.
Fields Leave(Request& request) {
    if (const auto side = FindSide(request.Sender())) {
        Decide(request, *side, kCancelled, Tell::Both);
        Part(*side);
    }
    request.Afterwards([&request] { request.session.seat.reset(); });
    return {"ok"};
}

Fields Relay(Request& request) {
    Require(request.Text() == "text");
    if (const auto side = FindSide(request.Sender())) {
        request.Push(side->opponent.id, wire::kDuelPush, Fields{"msg", "text"}.AddVerbatim(request.Verbatim()));
    }
    return {"ok"};
}

/// A result counts when the other side reports the same, or has gone and so cannot. Until then it is kept and nobody
/// is told. Results that differ, like one before any play, call the match off.
void Report(Request& request, const Side& side, const Outcome& outcome) {
    const auto other = ClaimOf(side.opponent);
    if (side.decided) {
        // Said already.
    } else if (!outcome.score || !HasBegun(side)) {
        Decide(request, side, kCancelled, Tell::Both);
    } else if (other) {
        Decide(request, side, *other == outcome.agreed ? outcome : kCancelled, Tell::Both);
    } else if (!side.opponent.IsOnline()) {
        Decide(request, side, outcome, Tell::Both);
    } else {
        request.world.db.Run("REPLACE INTO duel_claims VALUES (?, ?)", side.player.id, outcome.reported);
    }
}

Fields End(Request& request) {
    const std::string word = request.Text();
    for (const Outcome& outcome : {kWon, kLost, kDrawn, kCancelled}) {
        if (outcome.reported != word) continue;
        if (const auto side = FindSide(request.Sender())) Report(request, *side, outcome);
        return {"ok"};
    }
    throw Refusal::Invalid;
}

}  // namespace

void SettleMissedResult(Request& request, const Player& player, bool automatic) {
    const auto push = TakeMissedResult(player);
    if (push && automatic) request.Push(player.id, wire::kDuelPush, Fields().AddVerbatim(*push));
}

void AbandonDuel(Request& request) {
    const auto side = FindSide(request.Sender());
    if (!side) return;
    // Moving on after a result that the opponent has not answered loses nothing, or a silent opponent would win.
    const bool loses = HasBegun(*side) && !ClaimOf(side->player);
    Decide(request, *side, loses ? kLost : kCancelled, Tell::OpponentOnly);
    Part(*side);
}

Commands DuelCommands() {
    return {{"pvp|rooms", Rooms}, {"pvp|in", Enter}, {"pvp|out", Leave}, {"pvp|msg", Relay}, {"pvp|end", End}};
}

}  // namespace zq::server
