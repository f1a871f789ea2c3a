#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>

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
/// What a relay's push adds to its payload: marker, fields and terminator.
constexpr std::size_t kRelayPushOverhead = 16;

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

/// What the server knows of one side's voice in a match.
struct Voice {
    /// When the opponent's client last heard that the side is there. A side that has not spoken yet may still be
    /// loading its board: its silence counts from the opening and the time that loading may take on.
    std::int64_t heard;
    /// How many relays it may send now, and when that was counted.
    std::int64_t allowance;
    std::int64_t counted;
};

Voice VoiceOf(const Side& side, AccountId account) {
    World& world = side.player.world;
    const auto row = world.db.Row("SELECT heard, allowance, counted FROM duel_voices WHERE account = ?", account);
    if (row) return {row->Number(0), row->Number(1), row->Number(2)};
    return {side.paired + world.content.duelOpeningSeconds + world.content.duelLoadingSeconds,
            world.content.relays.burst, world.now};
}

void Keep(World& world, AccountId account, const Voice& voice) {
    world.db.Run("REPLACE INTO duel_voices VALUES (?, ?, ?, ?)", account, voice.heard, voice.allowance, voice.counted);
}

/// The client takes these for signs that its opponent is still there; anything else, a heartbeat among them, is
/// silence.
bool KeepsOpponentWaiting(std::string_view payload) {
    const std::string_view word = payload.substr(0, payload.find('|'));
    return word == "S" || word == "B" || word == "C" || word == "Connected";
}

/// The latest moment, in the world's seconds, up to which the server had taken all that the session's peer had sent.
/// So a stall of the server's own, or frames that still wait for their turn, make nobody silent.
std::int64_t ServedUntil(const World& world, const Session& session) {
    if (!session.caughtUp) return world.now;
    const auto behind = std::chrono::floor<std::chrono::seconds>(Session::Clock::now() - session.caughtUp());
    return world.now - std::max<std::int64_t>(behind.count(), 0);
}

/// The opponent has gone, or has been silent for so long that its rival's client counts it as gone. Its silence counts
/// only while the server was serving it.
bool OpponentHasGone(const Side& side) {
    const World& world = side.player.world;
    const Session* opponent = world.presence.Find(side.opponent.id);
    if (!opponent) return true;
    return ServedUntil(world, *opponent) - VoiceOf(side, side.opponent.id).heard > world.content.duelSilenceSeconds;
}

/// A side in a match that is not decided keeps its connection's place against crowds, from the commit on, until the
/// world's moment `until`, past which it has not been heard for as long as its opponent's client waits; or no longer.
void KeepPlace(Request& request, AccountId account, std::optional<std::int64_t> until) {
    std::optional<Session::Clock::time_point> steadyUntil;
    if (until) steadyUntil = Session::Clock::now() + std::chrono::seconds(*until - request.world.now);
    request.Afterwards([&world = request.world, account, steadyUntil] {
        const Session* session = world.presence.Find(account);
        if (session && session->keepPlace) session->keepPlace(steadyUntil);
    });
}

/// Until when a side heard at `heard` keeps its place.
std::int64_t KeptUntil(const World& world, std::int64_t heard) {
    return heard + world.content.duelSilenceSeconds;
}

/// The longest that a match can last: its opening, the loading of a slow device, the clock, the silence after which the
/// last word counts, and a little more.
std::int64_t LongestMatch(const Content& content) {
    return std::int64_t{content.duelOpeningSeconds} + content.duelLoadingSeconds + content.duelSeconds +
           content.duelSilenceSeconds + content.duelSlackSeconds;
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
    if (player.IsOnline()) return request.PushOwed(player.id, wire::kDuelPush, push);
    request.world.db.Run("REPLACE INTO undelivered_results VALUES (?, ?)", player.id, push.Text());
}

enum class Tell { Both, OpponentOnly };

void Decide(Request& request, const Side& side, const Outcome& outcome, Tell tell) {
    if (side.decided) return;
    request.world.db.Run("UPDATE duel_sides SET decided = 1 WHERE account IN (?, ?)", side.player.id, side.opponent.id);
    KeepPlace(request, side.player.id, std::nullopt);
    KeepPlace(request, side.opponent.id, std::nullopt);
    if (outcome.score) MoveRatings(side, *outcome.score);
    if (tell == Tell::Both) TellResult(request, side.player, side.opponent, side.ranking, outcome.pushedToReporter);
    TellResult(request, side.opponent, side.player, side.ranking, outcome.pushedToOpponent);
}

void Part(Request& request, const Side& side) {
    side.player.world.db.Run("DELETE FROM duel_sides WHERE account IN (?, ?)", side.player.id, side.opponent.id);
    KeepPlace(request, side.player.id, std::nullopt);
    KeepPlace(request, side.opponent.id, std::nullopt);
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
    World& world = request.world;
    world.db.Run("INSERT INTO duel_sides VALUES (?, ?, ?, ?, 0)", player.id, opponent.id, ranking, world.now);
    KeepPlace(request, player.id,
              KeptUntil(world, world.now + world.content.duelOpeningSeconds + world.content.duelLoadingSeconds));
    request.PushOwed(
        player.id, wire::kDuelPush,
        {"msg", "match", opponent.Name(), Rating(opponent, ranking), opponent.Nick(), opponentsIntroduction});
}

Fields Rooms(Request& request) {
    std::vector<std::string> rooms;
    for (const auto& [room, ranking] : request.world.content.rankingByRoom) rooms.push_back(room);
    return {Join(rooms, ",")};
}

Fields Enter(Request& request) {
    const Player player = request.Sender();
    const Session::Seat seat{request.Text(), request.Line()};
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

const Outcome* OutcomeOf(std::string_view word) {
    for (const Outcome* outcome : {&kWon, &kLost, &kDrawn, &kCancelled}) {
        if (outcome->reported == word) return outcome;
    }
    return nullptr;
}

/// Settles the player's result if it counts already, so that moving on never loses it. Answers whether it did.
bool SettleDueClaim(Request& request, const Side& side) {
    const auto claim = ClaimOf(side.player);
    const Outcome* outcome = claim ? OutcomeOf(*claim) : nullptr;
    if (side.decided || !outcome || !OpponentHasGone(side)) return false;
    Decide(request, side, *outcome, Tell::Both);
    return true;
}

/// A client leaves only while it believes that it is waiting, so a match found here has crossed this request.
Fields Leave(Request& request) {
    if (const auto side = FindSide(request.Sender())) {
        if (!SettleDueClaim(request, *side)) Decide(request, *side, kCancelled, Tell::Both);
        Part(request, *side);
    }
    request.Afterwards([&request] { request.session.seat.reset(); });
    return {"ok"};
}

/// Takes one relay from the side's allowance, which refills at a steady rate up to a burst. Answers whether one was
/// left.
bool TakeRelay(World& world, const Side& side, bool isSignOfLife) {
    Voice voice = VoiceOf(side, side.player.id);
    voice.allowance = world.content.relays.Refilled(voice.allowance, voice.counted, world.now);
    voice.counted = world.now;
    if (voice.allowance <= 0) return false;
    --voice.allowance;
    if (isSignOfLife) voice.heard = world.now;
    Keep(world, side.player.id, voice);
    return true;
}

/// Whether relaying `size` more bytes would leave the opponent with more of the sender's relays waiting than the rules
/// allow. What else waits for the opponent, its own replies and other pushes, is none of the sender's doing.
bool WouldSwamp(const World& world, const Side& side, std::size_t size) {
    const Session* target = world.presence.Find(side.opponent.id);
    if (!target || !target->relayed) return false;
    return target->relayed() + size + kRelayPushOverhead > static_cast<std::size_t>(world.content.relayBacklog);
}

/// Bounded in size and rate for each account, however many connections it uses. A sender whose relays pile up for an
/// opponent who does not take them is cut off, and the match called off, so that nobody wins by drowning the other.
Fields Relay(Request& request) {
    Require(request.Text() == "text");
    const std::string_view payload = request.Verbatim();
    Require(payload.size() <= static_cast<std::size_t>(request.world.content.longestRelay));
    const auto side = FindSide(request.Sender());
    if (!side) return {"ok"};

    if (WouldSwamp(request.world, *side, payload.size())) {
        Decide(request, *side, kCancelled, Tell::Both);
        Part(request, *side);
        request.Afterwards([&request] { request.world.presence.LogOut(request.session); });
        return {"fail"};
    }
    const bool isSignOfLife = KeepsOpponentWaiting(payload);
    Require(TakeRelay(request.world, *side, isSignOfLife));
    if (isSignOfLife && !side->decided)
        KeepPlace(request, side->player.id, KeptUntil(request.world, request.world.now));
    request.Relay(side->opponent.id, wire::kDuelPush, Fields{"msg", "text"}.AddVerbatim(payload));
    return {"ok"};
}

/// A result counts when the other side reports the same, or has gone or fallen silent and so cannot. Until then it is
/// kept and nobody is told, and it counts once the other side's silence passes the limit. Results that differ, like
/// one before any play, call the match off.
void Report(Request& request, const Side& side, const Outcome& outcome) {
    const auto other = ClaimOf(side.opponent);
    if (side.decided) {
        // Said already.
    } else if (!outcome.score || !HasBegun(side)) {
        Decide(request, side, kCancelled, Tell::Both);
    } else if (other) {
        Decide(request, side, *other == outcome.agreed ? outcome : kCancelled, Tell::Both);
    } else if (OpponentHasGone(side)) {
        Decide(request, side, outcome, Tell::Both);
    } else {
        request.world.db.Run("REPLACE INTO duel_claims VALUES (?, ?)", side.player.id, outcome.reported);
    }
}

Fields End(Request& request) {
    const Outcome& outcome = Required(OutcomeOf(request.Text()));
    if (const auto side = FindSide(request.Sender())) Report(request, *side, outcome);
    return {"ok"};
}

}  // namespace

void SettleMissedResult(Request& request, const Player& player, bool automatic) {
    const auto push = TakeMissedResult(player);
    if (push && automatic) request.PushOwed(player.id, wire::kDuelPush, Fields().AddVerbatim(*push));
    // Back in a match that is not decided, the side keeps its new connection's place while it is heard.
    const auto side = FindSide(player);
    if (side && !side->decided)
        KeepPlace(request, player.id, KeptUntil(request.world, VoiceOf(*side, player.id).heard));
}

void AbandonDuel(Request& request) {
    const auto side = FindSide(request.Sender());
    if (!side) return;
    if (!SettleDueClaim(request, *side)) {
        // Moving on after a result that the opponent has not answered loses nothing, or a silent opponent would win.
        const bool loses = HasBegun(*side) && !ClaimOf(side->player);
        Decide(request, *side, loses ? kLost : kCancelled, Tell::OpponentOnly);
    }
    Part(request, *side);
}

void CallOffDuel(Request& request, const Player& player) {
    const auto side = FindSide(player);
    if (!side) return;
    Decide(request, *side, kCancelled, Tell::Both);
    Part(request, *side);
}

void SettleSilentDuels(Request& request) {
    World& world = request.world;
    const std::vector<Record> claims = world.db.Rows(
        "SELECT account FROM duel_claims JOIN duel_sides USING (account) WHERE decided = 0 ORDER BY account");
    for (const Record& claim : claims) {
        // A decision settles both sides, so each side is read afresh.
        if (const auto side = FindSide(Player(world, claim.Number(0)))) SettleDueClaim(request, *side);
    }
}

void EndOverlongDuels(Request& request) {
    World& world = request.world;
    const std::int64_t longest = LongestMatch(world.content);
    std::vector<Record> sides =
        world.db.Rows("SELECT account FROM duel_sides WHERE decided = 0 AND paired < ? ORDER BY paired, account",
                      world.now - longest);
    // One paired further ahead than a match lasts was paired before the clock went back, and has lasted for a while
    // that nobody knows: else it would keep its sides' places, and a claim waiting, until the clock caught up with it.
    // A step back of less lengthens a match by that much at the most.
    std::ranges::move(
        world.db.Rows("SELECT account FROM duel_sides WHERE decided = 0 AND paired > ? ORDER BY paired, account",
                      world.now + longest),
        std::back_inserter(sides));
    for (const Record& row : sides) {
        // A decision settles both sides, so each side is read afresh.
        const auto side = FindSide(Player(world, row.Number(0)));
        if (!side || side->decided) continue;
        const auto claim = ClaimOf(side->player);
        const Outcome* outcome = claim ? OutcomeOf(*claim) : nullptr;
        Decide(request, *side, outcome ? *outcome : kCancelled, Tell::Both);
    }
}

Commands DuelCommands() {
    return {{"pvp|rooms", Rooms}, {"pvp|in", Enter}, {"pvp|out", Leave}, {"pvp|msg", Relay}, {"pvp|end", End}};
}

}  // namespace zq::server
