#include <algorithm>

#include "base/Text.h"
#include "server/topics/Topics.h"

namespace zq::server {
namespace {

constexpr int kLinesKept = 30;
constexpr int kReportsToMute = 3;
constexpr std::int64_t kReportLifetime = kSecondsPerDay;
constexpr std::int64_t kPauseBetweenReports = kSecondsPerMinute;
constexpr std::int64_t kMuteDuration = 30 * kSecondsPerMinute;

Fields History(Request& request) {
    Fields lines;
    for (const Record& line : request.world.db.Rows("SELECT nick, text, sent FROM chat ORDER BY id")) {
        lines.Add(line.Text(0), line.Text(1), FormatMoment(line.Number(2), "yyyyMMddHHmmss"));
    }
    return lines;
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
    // A line past the paces is no mute: it has a word of its own.
    if (!request.PushToEveryone({nick, text})) return {"fast"};

    world.db.Run("INSERT INTO chat (account, sent, nick, text) VALUES (?, ?, ?, ?)", speaker.id, world.now, nick, text);
    world.db.Run("DELETE FROM chat WHERE id <= last_insert_rowid() - ?", kLinesKept);
    return {"ok"};
}

/// A report keeps what its reporter saw of the line, which is no longer than the longest line of the accused that the
/// chat still holds: the rest is the reporter's own words, which judging does not need. The client sends the line as
/// it showed it, its forbidden words masked, so it is not looked up.
int LongestLineHeld(Database& db, AccountId accused) {
    int longest = 0;
    for (const Record& line : db.Rows("SELECT text FROM chat WHERE account = ?", accused)) {
        longest = std::max(longest, Utf16Length(line.Text(0)));
    }
    return longest;
}

Fields Report(Request& request) {
    World& world = request.world;
    Database& db = world.db;
    const AccountId reporter = request.Sender().id;
    const auto accused = Player::WithNick(world, request.Text());
    const std::string reported = request.Text();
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

    db.Run("INSERT INTO chat_reports VALUES (?, ?, ?, ?)", reporter, accused->id, world.now,
           Utf16Prefix(reported, LongestLineHeld(db, accused->id)));
    db.Run("DELETE FROM chat_reports WHERE rowid <= last_insert_rowid() - ?", world.content.bounds.chatReports);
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
