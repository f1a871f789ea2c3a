#include <algorithm>
#include <utility>

#include "base/Text.h"
#include "server/topics/Topics.h"
#include "wire/Frames.h"

namespace zq::server {
namespace {

constexpr int kLinesKept = 30;
constexpr int kReportsToMute = 3;
constexpr std::int64_t kReportLifetime = kSecondsPerDay;
constexpr std::int64_t kPauseBetweenReports = kSecondsPerMinute;
constexpr std::int64_t kMuteDuration = 30 * kSecondsPerMinute;
constexpr AccountId kEveryone = 0;

Fields History(Request& request) {
    Fields lines;
    for (const Record& line : request.world.db.Rows("SELECT nick, text, sent FROM chat ORDER BY id")) {
        lines.Add(line.Text(0), line.Text(1), FormatMoment(line.Number(2), "yyyyMMddHHmmss"));
    }
    return lines;
}

/// The lines that a sender may say at once: its allowance refills at its pace up to its burst. The account 0 stands
/// for all senders together.
std::int64_t LinesLeft(World& world, AccountId sender, const Content::Pace& pace) {
    const auto row = world.db.Row("SELECT lines, at FROM chat_allowances WHERE sender = ?", sender);
    return row ? pace.Refilled(row->Number(0), row->Number(1), world.now) : pace.burst;
}

/// Takes a line from the speaker's allowance and from everyone's, or answers false and takes none.
bool TakeLine(World& world, AccountId speaker) {
    const Content::Chat& pace = world.content.chat;
    // A row this old has refilled, so forgetting it changes nothing.
    const std::int64_t longestRefill =
        std::max(pace.sender.burst / pace.sender.perSecond, pace.everyone.burst / pace.everyone.perSecond) + 1;
    world.db.Run("DELETE FROM chat_allowances WHERE at < ?", world.now - longestRefill);

    const std::int64_t own = LinesLeft(world, speaker, pace.sender);
    const std::int64_t all = LinesLeft(world, kEveryone, pace.everyone);
    if (own < 1 || all < 1) return false;
    for (const auto& [sender, left] : {std::pair{speaker, own}, {kEveryone, all}}) {
        world.db.Run("REPLACE INTO chat_allowances VALUES (?, ?, ?)", sender, left - 1, world.now);
    }
    return true;
}

Fields Say(Request& request) {
    World& world = request.world;
    const Player speaker = request.Sender();
    const std::string nick = speaker.Nick();
    const std::string text = request.Line();
    Require(Utf16Length(text) <= kLongestMessage);
    if (nick.empty() || text.empty()) return {"fail"};

    const std::int64_t muted = world.db.Number("SELECT muted_until FROM accounts WHERE id = ?", speaker.id) - world.now;
    if (muted > 0) return {"block", (muted + kSecondsPerMinute - 1) / kSecondsPerMinute};
    // The client knows no shorter wait than a minute.
    if (!TakeLine(world, speaker.id)) return {"block", 1};

    world.db.Run("INSERT INTO chat (account, sent, nick, text) VALUES (?, ?, ?, ?)", speaker.id, world.now, nick, text);
    world.db.Run("DELETE FROM chat WHERE id <= last_insert_rowid() - ?", kLinesKept);
    const Fields line{nick, text};
    for (const auto& [account, session] : world.presence) request.Push(account, wire::kChatPush, line);
    return {"ok"};
}

Fields Report(Request& request) {
    World& world = request.world;
    Database& db = world.db;
    const AccountId reporter = request.Sender().id;
    const auto accused = Player::WithNick(world, request.Text());
    const std::string text = Utf16Prefix(request.Text(), kLongestMessage);
    if (!accused) return {"fail"};
    if (accused->id == reporter) return {"me"};

    db.Run("DELETE FROM chat_reports WHERE sent <= ?", world.now - kReportLifetime);
    if (db.Row("SELECT 1 FROM chat_reports WHERE reporter = ? AND accused = ?", reporter, accused->id)) {
        return {"already"};
    }
    if (db.Row("SELECT 1 FROM chat_reports WHERE reporter = ? AND sent > ?", reporter,
               world.now - kPauseBetweenReports)) {
        return {"cooltime"};
    }

    db.Run("INSERT INTO chat_reports VALUES (?, ?, ?, ?)", reporter, accused->id, world.now, text);
    if (db.Number("SELECT count(*) FROM chat_reports WHERE accused = ?", accused->id) >= kReportsToMute) {
        db.Run("UPDATE accounts SET muted_until = ? WHERE id = ?", world.now + kMuteDuration, accused->id);
    }
    return {"ok"};
}

}  // namespace

Commands ChatCommands() {
    return {{"chat|history", History}, {"chat|send", Say}, {"chat|block", Report}};
}

}  // namespace zq::server
