// Every statement that the server prepares, asked of SQLite's planner with the tables that peers grow filled.

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <gmock/gmock.h>
#include <httplib.h>
#include <sqlite3.h>

#include "base/Files.h"
#include "base/Text.h"
#include "server/Service.h"
#include "server/store/Identities.h"
#include "server/transport/WebPort.h"
#include "support/EveryRequest.h"
#include "support/TemporaryFolder.h"
#include "wire/Frames.h"

namespace zq::test {
namespace {

namespace fs = std::filesystem;

const fs::path kServerContent = ProgramFolder().parent_path() / "share/zanquorim/server";

/// Tables that a statement may scan, since their rows stay few however much peers ask, and why.
const std::map<std::string, std::string, std::less<>> kScansAllowed{
    {"ranking_periods", "a row for each ranking of the content"},
    {"secrets", "the keys that the server draws for itself"},
    {"tallies", "a row for each table with a bound in all"},
    {"chat", "the last 30 lines, which the history sends whole"},
    {"duel_claims", "a row for each side of a duel in play that has told a result; the tick visits each"},
};

/// Rows as many as the bounds allow, or near them where a join must still be possible, written straight to the file.
constexpr std::string_view kFill = R"(
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9000)
    INSERT INTO accounts (id, name, password) SELECT 100000 + i, 'filler' || i, 'x' FROM n;
    INSERT INTO private_values SELECT id, 'v' || k.i, 'value' FROM accounts,
        (WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 20) SELECT i FROM k) AS k
        WHERE id > 100000;
    INSERT INTO private_values SELECT id, 'nick', 'nick' || id FROM accounts WHERE id > 100000;
    INSERT INTO outgoing_mails SELECT id, 0, 'a@example.com', 't', 'text' FROM accounts WHERE id > 100000;
    INSERT INTO confirmation_keys (key, account, address, sent)
        SELECT 'key' || id, id, 'a@example.com', 0 FROM accounts WHERE id > 100000;
    INSERT INTO mails (account, sent, sender_id, sender_nick, title, text, goods, links)
        SELECT id, 0, '', 'x', 'm:t', 'text', '', '' FROM accounts WHERE id > 100000;
    INSERT INTO friend_requests SELECT id, id + 1, 0 FROM accounts WHERE id > 100000 AND id < 109000;
    INSERT INTO friends SELECT id, id + 1 FROM accounts WHERE id > 100000 AND id < 109000;
    INSERT INTO chat_reports SELECT id, id + 1, 0, 'r' FROM accounts WHERE id > 100000 AND id < 109000;
    INSERT INTO scores SELECT id, 'score_best', id FROM accounts WHERE id > 100000;
    INSERT INTO redeemed_coupons SELECT id, 'WELCOME', 'welcome' FROM accounts WHERE id > 100000;
    INSERT INTO inventory SELECT id, '101', 1 FROM accounts WHERE id > 100000;
    INSERT INTO hearts SELECT id, 'heart', 1, 0 FROM accounts WHERE id > 100000;
    INSERT INTO social_links SELECT 'google', 'filler' || id, id FROM accounts WHERE id > 100000;
    INSERT INTO counters SELECT 'filler' || i, 1, 1, 1 FROM
        (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 900) SELECT i FROM n);
    INSERT INTO farewells SELECT 0, 'bye' FROM accounts WHERE id > 100000 AND id <= 101000;
    INSERT INTO chat (account, sent, nick, text) SELECT id, 0, 'x', 'line' FROM accounts
        WHERE id > 100000 AND id <= 100030;
    UPDATE tallies SET count = (SELECT count(*) FROM accounts) WHERE name = 'accounts';
    UPDATE tallies SET count = (SELECT count(*) FROM counters) WHERE name = 'counters';
)";

std::vector<std::vector<std::string>> Query(sqlite3* database, const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(database);
        return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        auto& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const unsigned char* text = sqlite3_column_text(statement, column);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    sqlite3_finalize(statement);
    return rows;
}

/// The server in this process, its web port, and a session for each of the walk's connections.
class Served {
public:
    explicit Served(const fs::path& database, const char* start)
        : m_start(DateTime::TryParse(start, DateTime::kIsoUtc).value()),
          m_service(ContentForTheWalk(), database, m_start),
          m_keys(database),
          m_identities(m_keys),
          m_web(m_service, m_identities, Calendar(m_start), kServerContent / "web", "127.0.0.1", 0) {}
    ~Served() {
        for (auto& [connection, session] : m_sessions) m_service.Forget(session);
    }

    std::string Ask(int connection, std::string_view request) {
        if (request.empty()) {
            HangUp(connection);
            return "";
        }
        auto [found, made] = m_sessions.try_emplace(connection);
        server::Session& session = found->second;
        std::string reply;
        session.send = [&reply](std::string_view text) {
            if (!wire::IsPush(text)) reply = text;
        };
        if (made) m_service.Greet(session);
        m_service.Answer(session, session.checksum.Seal(request));
        return reply;
    }

    void HangUp(int connection) {
        const auto found = m_sessions.find(connection);
        if (found == m_sessions.end()) return;
        m_service.Forget(found->second);
        m_sessions.erase(found);
    }

    httplib::Result Fetch(const std::string& target) { return httplib::Client("127.0.0.1", m_web.Port()).Get(target); }

    server::Service& Service() { return m_service; }

    std::vector<std::string> Statements() {
        std::vector<std::string> all = m_service.Statements();
        for (std::string& text : m_keys.Statements()) all.push_back(std::move(text));
        return all;
    }

private:
    /// Duels whose results count at once, since no time passes during the walk, and few names of counters.
    static server::Content ContentForTheWalk() {
        server::Content content = server::Content::Load(kServerContent);
        content.duelOpeningSeconds = 0;
        // So that the walk's fresh names of counters take the places of others.
        content.bounds.counters = 2;
        return content;
    }

    /// The service's calendar, for the web port.
    static std::function<std::int64_t()> Calendar(DateTime start) {
        const double ahead = start.SecondsSince(DateTime::SystemUtcNow());
        return [ahead] { return DateTime::SystemUtcNow().AddSeconds(ahead).UnixSeconds(); };
    }

    DateTime m_start;
    server::Service m_service;
    server::Database m_keys;
    server::Identities m_identities;
    server::WebPort m_web;
    std::map<int, server::Session> m_sessions;
};

/// Walks every request, the tick and the web port. Answers the text of every statement prepared meanwhile.
std::set<std::string> WalkEverything(const fs::path& database) {
    std::set<std::string> prepared;
    Served served(database, "2027-01-04T12:00:00Z");
    // The walker and the pal keep their sessions; each connection of nobody's has one of its own.
    constexpr int kWalker = -1;
    constexpr int kPal = -2;
    int nobodys = 0;
    const auto ask = [&served, &nobodys](int connection, const Step& step) {
        const int session = step.who == Who::Walker ? kWalker : step.who == Who::Pal ? kPal : connection;
        if (session == connection && connection != nobodys) {
            // A connection of nobody's ends as the next begins.
            served.HangUp(nobodys);
            nobodys = connection;
        }
        return served.Ask(session, step.request);
    };
    for (const Step& step : WalkSetUp())
        EXPECT_THAT(ask(0, step), testing::Not(testing::HasSubstr("MSG|"))) << step.request;

    const auto token = [&served](std::string_view person) {
        const auto result = served.Fetch(fmt::format("/identity/token?service=google&person={}", person));
        return result ? result->body : "";
    };
    const WalkTools tools{token, [](std::string_view person) { return server::Identities::IdOf("google", person); }};
    Walk(3, tools, [&](int connection, const Step& step) { ask(connection, step); });

    // The confirmation links of the walk's mails, right and wrong, and a file.
    sqlite3* reader = nullptr;
    sqlite3_open(database.c_str(), &reader);
    const auto texts = Query(reader, "SELECT text FROM outgoing_mails WHERE text LIKE '%regist.aspx%'");
    sqlite3_close(reader);
    EXPECT_FALSE(texts.empty());
    for (const auto& text : texts) {
        const std::string link = Split(Split(text.at(0), "http://h").at(1), "\"").at(0);
        for (const std::string& target : {link, Replace(link, "uId=walker", "uId=pal"), link + "0"}) {
            EXPECT_TRUE(served.Fetch(target)) << target;
        }
    }
    EXPECT_TRUE(served.Fetch("/index.html"));
    served.Service().Tick();
    for (const std::string& text : served.Statements()) prepared.insert(text);
    return prepared;
}

/// Every string literal in the server's sources that begins like SQL, adjacent literals joined as the compiler
/// joins them. Raw literals are left out: the schema is run as a script, and never prepared.
std::set<std::string> SqlInTheSources() {
    std::set<std::string> found;
    const std::vector<std::string_view> keywords{"SELECT ", "INSERT ", "UPDATE ", "DELETE ",  "REPLACE ",
                                                 "WITH ",   "BEGIN",   "COMMIT",  "ROLLBACK", "PRAGMA "};
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(ZQ_SOURCE_FOLDER) / "src/server")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path());
        std::stringstream whole;
        whole << file.rdbuf();
        const std::string source = whole.str();

        std::optional<std::string> literal;
        const auto finish = [&] {
            if (!literal) return;
            // A script of several statements is run as one, never prepared.
            const bool script = literal->find(';') != std::string::npos;
            if (!script &&
                std::ranges::any_of(keywords, [&](std::string_view word) { return literal->starts_with(word); })) {
                found.insert(*literal);
            }
            literal.reset();
        };
        for (std::size_t at = 0; at < source.size();) {
            const char letter = source[at];
            if (source.compare(at, 2, "//") == 0) {
                at = source.find('\n', at);
                if (at == std::string::npos) break;
            } else if (source.compare(at, 2, "/*") == 0) {
                at = source.find("*/", at) + 2;
            } else if (letter == 'R' && source.compare(at, 2, "R\"") == 0 &&
                       (at == 0 || !std::isalnum(static_cast<unsigned char>(source[at - 1])))) {
                finish();
                const std::size_t open = source.find('(', at);
                const std::string end = ")" + source.substr(at + 2, open - at - 2) + "\"";
                at = source.find(end, open) + end.size();
            } else if (letter == '"') {
                std::string text;
                for (++at; at < source.size() && source[at] != '"'; ++at) {
                    if (source[at] == '\\') ++at;
                    text += source[at];
                }
                ++at;
                literal = literal.value_or("") + text;
            } else if (letter == '\'' && at > 0 && !std::isalnum(static_cast<unsigned char>(source[at - 1]))) {
                for (++at; at < source.size() && source[at] != '\''; ++at) {
                    if (source[at] == '\\') ++at;
                }
                ++at;
                finish();
            } else {
                if (!std::isspace(static_cast<unsigned char>(letter))) finish();
                ++at;
            }
        }
        finish();
    }
    return found;
}

TEST(Plans, NoStatementOfARequestTheTickOrTheWebPortScansATableThatPeersGrow) {
    const TemporaryFolder folder;
    const fs::path database = folder.Path() / "server.db";
    std::set<std::string> prepared = WalkEverything(database);
    {
        // A week later, the rankings of the week that has ended pay their rewards.
        Served later(database, "2027-01-12T12:00:00Z");
        later.Ask(1, "ge_pu||ver_and");
        later.Service().Tick();
        for (const std::string& text : later.Statements()) prepared.insert(text);
    }

    {
        // Months later, with the accounts at their bound: an account that nobody has used gives way to a join, and one
        // that was seen as long ago but is logged in is passed over.
        sqlite3* writer = nullptr;
        ASSERT_EQ(sqlite3_open(database.c_str(), &writer), SQLITE_OK);
        const auto unkept = Query(writer, "SELECT name FROM accounts JOIN unkept_accounts ON id = account ORDER BY id");
        ASSERT_GE(unkept.size(), 2U) << "the walk makes accounts that hold nothing of the server's";
        Query(writer, "UPDATE tallies SET count = 1000000 WHERE name = 'accounts'");
        Served later(database, "2027-04-12T12:00:00Z");
        const std::string online = unkept.front().front();
        EXPECT_THAT(later.Ask(1, fmt::format("login||{}|{}|en|pc_web|q", online, kWalkPassword)),
                    testing::StartsWith("login|"));
        Query(writer, "UPDATE unkept_accounts SET seen = 0 WHERE account = (SELECT id FROM accounts WHERE name = '" +
                          online + "')");
        EXPECT_THAT(later.Ask(2, fmt::format("jo||newcomer|{}|||||0|pc|", kWalkPassword)),
                    testing::MatchesRegex("jo\\|[0-9]*\\|newcomer"));
        Query(writer, "UPDATE tallies SET count = (SELECT count(*) FROM accounts) WHERE name = 'accounts'");
        sqlite3_close(writer);
        for (const std::string& text : later.Statements()) prepared.insert(text);
    }

    for (const std::string& literal : SqlInTheSources()) {
        EXPECT_TRUE(prepared.contains(literal)) << "the walk never prepared: " << literal;
    }

    // The planner decides when it is asked, so the rows may come after the walk.
    sqlite3* filler = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &filler), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(filler, std::string(kFill).c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(filler);
    sqlite3_close(filler);

    sqlite3* planner = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &planner), SQLITE_OK);
    std::set<std::string> tables;
    for (const auto& row : Query(planner, "SELECT name FROM sqlite_schema WHERE type = 'table'")) {
        if (!row.at(0).starts_with("sqlite_")) tables.insert(row.at(0));
    }
    for (const std::string& text : prepared) {
        for (const auto& step : Query(planner, "EXPLAIN QUERY PLAN " + text)) {
            const std::string& detail = step.at(3);
            if (!detail.starts_with("SCAN ")) continue;
            const std::string table = Split(detail.substr(5), " ").at(0);
            if (!tables.contains(table)) continue;
            EXPECT_TRUE(kScansAllowed.contains(table)) << detail << " in " << text;
        }
    }

    // Deleting an account deletes what points at it, which SQLite finds by an index on each such column.
    for (const std::string& table : tables) {
        std::set<std::string> leading;
        for (const auto& index : Query(planner, fmt::format("PRAGMA index_list('{}')", table))) {
            const auto columns = Query(planner, fmt::format("PRAGMA index_info('{}')", index.at(1)));
            if (!columns.empty()) leading.insert(columns.front().at(2));
        }
        for (const auto& key : Query(planner, fmt::format("PRAGMA table_info('{}')", table))) {
            if (key.at(5) == "1") leading.insert(key.at(1));
        }
        for (const auto& reference : Query(planner, fmt::format("PRAGMA foreign_key_list('{}')", table))) {
            EXPECT_TRUE(leading.contains(reference.at(3))) << table << "." << reference.at(3) << " has no index";
        }
    }
    sqlite3_close(planner);
}

}  // namespace
}  // namespace zq::test
