/*
 * Drives a running server through raw connections, then queries its SQLite file, so that limits on
 * rows, bytes and file size are checked on what was really stored. The fixture starts the server
 * with small bounds; a test may replace them with Reconfigure or move the clock with Restart. Game
 * requests go through RawClient and web links through Fetch, while Count turns a query into a
 * number to compare. Steps within a test build on each other: account numbers follow the order of
 * joining, and the database file is measured only after a checkpoint has emptied the write-ahead
 * log into it.
 */
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include <httplib.h>
#include <sqlite3.h>

#include "ServerTest.h"
#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "server/Service.h"
#include "support/EveryRequest.h"
#include "support/Floods.h"
#include "support/HeapInUse.h"
#include "support/ServerDatabase.h"

namespace zq::test {
namespace {

namespace fs = std::filesystem;
using testing::Not;

// Where kSizeTellsNothing is set, the limit becomes 1 << 20, that is 1048576 MiB, so the memory
// check still compiles and runs but decides nothing. Otherwise the server's peak must stay under
// 96 MiB.
constexpr double kMostMebibytes = kSizeTellsNothing ? 1 << 20 : 96;

/// Bounds small enough for a walk to pass each of them many times.
constexpr std::string_view kSmallBounds = R"({"bounds": {
    "accounts": 30, "joins_per_day": 40, "joins_per_address_per_day": 4, "social_links_per_account": 2,
    "private_values_per_account": 12, "private_bytes_per_account": 8192, "counters": 20, "farewells": 5,
    "friend_requests_per_account": 3,
    "player_mail_bytes_per_account": 4096, "outside_mails_per_day": 8, "outside_mails_per_account": 3,
    "outside_mails": 5, "confirmation_keys_per_account": 2, "server_mails_per_account": 4, "chat_reports": 6}})";

/// What the server's own values add to an account's: its balances, nickname, attendance and addresses.
constexpr int kServersOwnValues = 8;
// Added to the 8192 bytes of kSmallBounds this allows 8704 for one account's values, just as their
// number may reach 12 + 8 = 20.
constexpr int kServersOwnBytes = 512;

class Stores : public ServerTest {
protected:
    Stores() : ServerTest({"rules.json", kSmallBounds}) {}

    // The site's address is worked out on the first call and kept for later ones. A request that
    // gets no answer yields a default Response, whose status matches none that the tests expect,
    // so the check fails instead of dereferencing an empty result.
    httplib::Response Fetch(const std::string& target) {
        if (m_site.empty()) m_site = WebSite(Connect());
        const auto result = httplib::Client(m_site).Get(target);
        return result ? *result : httplib::Response();
    }

    // A result that is no number, such as the empty text of a query without rows, counts as 0.
    std::int64_t Count(const std::string& sql) { return TryParseInt64(RunSql(server, sql)).value_or(0); }

private:
    std::string m_site;
};

/// The command table of the server as built, from a service of its own.
std::set<std::string> TableOfCommands() {
    // The database lives in memory, so building the table touches no file and no running server.
    const server::Service service(server::Content::Load(ProgramFolder().parent_path() / "share/zanquorim/server"),
                                  ":memory:", std::nullopt);
    std::set<std::string> words;
    // The words are copied into strings of the set's own, which outlive the service destroyed on
    // return.
    for (const auto& [word, command] : service.Commands()) words.emplace(word);
    return words;
}

// Compared in both directions: a new command without a case fails the first loop over the table,
// and a case left behind by a removed command fails the second.
TEST(EveryRequestCase, CoversTheServersTableOfCommandsExactly) {
    std::set<std::string> cases;
    for (const RequestCase& each : EveryRequest()) {
        // A set would swallow a repeated case silently; the flag that emplace returns is false for
        // the second one.
        EXPECT_TRUE(cases.emplace(each.words).second) << "two cases for " << each.words;
    }
    const std::set<std::string> table = TableOfCommands();
    for (const std::string& word : table) EXPECT_TRUE(cases.contains(word)) << "no case for " << word;
    for (const std::string& word : cases) EXPECT_TRUE(table.contains(word)) << "no command " << word;
}

TEST_F(Stores, EveryRequestOverAndOverKeepsTheDatabaseAndMemoryWithinTheBounds) {
    RawClient walker(server.Port());
    RawClient pal(server.Port());
    std::optional<RawClient> nobody;
    int nobodysConnection = 0;
    std::size_t addresses = 1;
    // Walker and pal each keep one connection for the whole test. Anybody else shares the slot
    // `nobody`, which is replaced whenever the connection number changes.
    const auto ask = [&](int connection, const Step& step) {
        if (step.who == Who::Walker) return walker.Ask(step.request);
        if (step.who == Who::Pal) return pal.Ask(step.request);
        // An empty request stands for hanging up. The empty reply passes the checks of the
        // callers, since it is neither an error nor a message.
        if (step.request.empty()) {
            nobody.reset();
            return std::string();
        }
        // Connection numbers 1, 1, 2 would use two loopback addresses, the first for both early
        // requests. The test for an empty slot is needed as well, because the set-up's number 0
        // equals the initial nobodysConnection.
        if (!nobody || connection != nobodysConnection) {
            // Each from an address of its own, as a crowd would come.
            nobody.reset();
            nobody.emplace(server.Port(), LoopbackAddress(addresses++));
            nobodysConnection = connection;
        }
        return nobody->Ask(step.request);
    };
    // The set-up must succeed before the walk, as its requests prepare the accounts that the walk
    // speaks for. Connection 0 is used for all of it.
    for (const Step& step : WalkSetUp()) EXPECT_THAT(ask(0, step), Not(StartsWith("MSG|"))) << step.request;

    const WalkTools tools{[this](std::string_view person) { return TokenFor("google", person); },
                          [](std::string_view person) { return SocialId("google", person); }};
    constexpr int kRounds = 12;
    Walk(kRounds, tools, [&](int connection, const Step& step) {
        const std::string reply = ask(connection, step);
        // Written as an implication: an ERR reply is accepted from the others and fails only for
        // the walker, whose later requests would otherwise be tried without a login.
        EXPECT_TRUE(step.who != Who::Walker || !reply.starts_with("ERR|")) << "the walker stays logged in: " << reply;
        // The whole reply is compared, so that refusals such as MSG|10 or MSG|12 pass. The request
        // is cut to 40 characters to keep the failure readable.
        EXPECT_NE(reply, "MSG|1") << "no command of the table: " << step.request.substr(0, 40);
    });
    // And each request as long as a frame allows, the lists at their most.
    WalkLargest(3, tools, [&](int connection, const Step& step) {
        const std::string reply = ask(connection, step);
        EXPECT_TRUE(step.who != Who::Walker || !reply.starts_with("ERR|")) << "the walker stays logged in: " << reply;
    });
    EXPECT_EQ(walker.Ask("ge||nick"), "walker") << "the server still serves";

    struct Bound {
        const char* what;
        std::string sql;
        std::int64_t most;
    };
    // The inner query gives one number per group and the outer one takes the largest, or 0 for an
    // empty table. As `table` is put in just before GROUP BY, it may carry a WHERE clause, which
    // the mail rows below use.
    const auto mostOfOne = [](std::string_view measure, std::string_view table, std::string_view by) {
        return fmt::format("SELECT ifnull(max(n), 0) FROM (SELECT {} AS n FROM {} GROUP BY {})", measure, table, by);
    };
    // Lengths are taken of a cast to BLOB because SQLite's length counts characters for text but
    // bytes for blobs. Limits with a key in kSmallBounds must be changed here together with it;
    // those for farewell bytes, bytes of an outside mail, number of players' mails and chat lines
    // have no key there.
    const std::vector<Bound> bounds{
        {"accounts", "SELECT count(*) FROM accounts", 30},
        {"joins of a day", "SELECT ifnull(max(count), 0) FROM joins WHERE address = '*'", 40},
        {"joins of an address", "SELECT ifnull(max(count), 0) FROM joins WHERE address != '*'", 4},
        {"social links of an account", mostOfOne("count(*)", "social_links", "account"), 2},
        {"values of an account", mostOfOne("count(*)", "private_values", "account"), 12 + kServersOwnValues},
        {"bytes of an account's values",
         mostOfOne("sum(length(CAST(name AS BLOB)) + length(CAST(value AS BLOB)))", "private_values", "account"),
         8192 + kServersOwnBytes},
        {"counters", "SELECT count(*) FROM counters", 20},
        {"farewells", "SELECT count(*) FROM farewells", 5},
        {"farewell bytes", "SELECT ifnull(max(length(CAST(text AS BLOB))), 0) FROM farewells", 3000},
        {"friend requests for an account", mostOfOne("count(*)", "friend_requests", "account"), 3},
        {"friend requests of a sender", mostOfOne("count(*)", "friend_requests", "sender"), 3},
        {"outside mails of an account", mostOfOne("count(*)", "outgoing_mails", "account"), 3},
        {"outside mails", "SELECT count(*) FROM outgoing_mails", 5},
        {"bytes of an outside mail",
         "SELECT ifnull(max(length(CAST(address AS BLOB)) + length(CAST(title AS BLOB)) + "
         "length(CAST(text AS BLOB))), 0) FROM outgoing_mails",
         8192},
        {"confirmation keys of an account", mostOfOne("count(*)", "confirmation_keys", "account"), 2},
        {"players' mails for an account", mostOfOne("count(*)", "mails WHERE sender_id != ''", "account"), 100},
        {"bytes of players' mails for an account",
         mostOfOne("sum(length(CAST(title AS BLOB)) + length(CAST(text AS BLOB)))", "mails WHERE sender_id != ''",
                   "account"),
         4096},
        {"the server's mails for an account", mostOfOne("count(*)", "mails WHERE sender_id = ''", "account"), 4},
        {"chat lines", "SELECT count(*) FROM chat", 30},
        {"chat reports", "SELECT count(*) FROM chat_reports", 6},
        {"bytes of a chat report, no longer than the accused's lines held",
         "SELECT ifnull(max(length(CAST(text AS BLOB))), 0) FROM chat_reports", 0},
        {"coupons of no account", "SELECT count(*) FROM redeemed_coupons WHERE account IS NULL", 0},
    };
    for (const Bound& bound : bounds) {
        const std::int64_t count = Count(bound.sql);
        // An expectation, not an assertion, so that one run reports every bound that is passed.
        EXPECT_LE(count, bound.most) << bound.what;
        RecordProperty(bound.what, std::to_string(count));
    }

    // All of that in a file that the walk's bulk would fill many times over.
    RunSql(server, "PRAGMA wal_checkpoint(TRUNCATE)");
    // Read after the checkpoint: before it, pages written lately may still lie in the log, and the
    // file's size would leave them out.
    const auto bytes = fs::file_size(server.DatabaseFile());
    EXPECT_LT(bytes, 1 << 20);
    RecordProperty("database_KiB", std::to_string(bytes >> 10));
    EXPECT_LT(server.PeakMebibytes(), kMostMebibytes);
}

TEST_F(Stores, OverWeeksTheGamesOwnMailGivesWayReadMailFirstAndTheFileStaysSmall) {
    RawClient& walker = Join("walker");
    ASSERT_EQ(walker.Ask("se||score_week|10"), "ok");
    // Lists the mails that have no sender as id:unread pairs in order of id, so "1:1,2:1" means
    // that mails 1 and 2 both wait unread.
    const auto mails = [this] {
        return RunSql(server,
                      "SELECT group_concat(id || ':' || unread) FROM "
                      "(SELECT id, unread FROM mails WHERE account = 1 AND sender_id = '' ORDER BY id)");
    };
    // Each round is one day and brings one login gift. The bound of 4 server mails is reached on
    // day 3, and every later day has to push something out.
    for (int day = 0; day < 21; ++day) {
        SCOPED_TRACE(day);
        // Day 1 becomes 2027-01-05 and day 20 becomes 2027-01-24. The restart ends the
        // connections, hence a new client and login for each day.
        if (day > 0) server.Restart(fmt::format("2027-01-{:02}T12:00:00Z", 4 + day));
        RawClient player(server.Port());
        ASSERT_THAT(player.LogInAs("walker"), StartsWith("walker|"));
        ASSERT_THAT(player.Ask("ge||login_reward"), Not(StartsWith("MSG|")));
        ASSERT_EQ(player.Ask("se||score_week|10"), "ok");
        if (day == 3) {
            // The newest gift, claimed, gives way before the older ones that wait.
            ASSERT_EQ(mails(), "1:1,2:1,3:1,4:1");
            ASSERT_EQ(player.Ask("m_r||4"), "ok");
        }
        // The gift of day 4 has id 5. Had age alone decided, mail 1 would be gone; instead the
        // read mail 4 made room and the three unread ones stayed.
        if (day == 4) EXPECT_EQ(mails(), "1:1,2:1,3:1,5:1");
        EXPECT_LE(Count("SELECT count(*) FROM mails WHERE account = 1"), 4);
    }
    // Ids keep counting although rows are deleted: 21 daily gifts and a reward for each of two
    // finished weeks make 23.
    EXPECT_GE(Count("SELECT max(id) FROM mails"), 23) << "two weeks' rank rewards came too: " << mails();

    RunSql(server, "PRAGMA wal_checkpoint(TRUNCATE)");
    EXPECT_LT(fs::file_size(server.DatabaseFile()), 256 << 10);
}

TEST_F(Stores, TheLogOfWritesIsCutBackOnceAFloodOfThemEnds) {
    const fs::path log = server.DatabaseFile().string() + "-wal";
    // The overload with an error code does not throw when the log is absent; such a log counts as
    // 0 bytes.
    const auto logBytes = [&log] {
        std::error_code none;
        const auto bytes = fs::file_size(log, none);
        return none ? 0 : bytes;
    };
    constexpr std::uintmax_t kFlooded = 16 << 20;
    constexpr std::uintmax_t kSmall = 4 << 20;
    {
        // A reader that keeps an old snapshot holds the log from being reused, as readers and writers do at once
        // under a flood.
        sqlite3* reader = nullptr;
        ASSERT_EQ(sqlite3_open(server.DatabaseFile().c_str(), &reader), SQLITE_OK);
        // BEGIN alone takes no snapshot in SQLite; the SELECT after it does, and holds it until
        // the COMMIT below.
        ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM counters;", nullptr, nullptr, nullptr), SQLITE_OK);
        RawClient& flooder = Connect();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The loop normally ends when the log reaches 16 MiB. The limits of 200,000 reports and 60
        // seconds stop it on a slow machine or a log that does not grow, and the assertion after
        // the block then fails.
        for (int report = 0; report < 200'000 && logBytes() < kFlooded && std::chrono::steady_clock::now() < until;
             ++report) {
            ASSERT_EQ(flooder.Ask(fmt::format("log_add||{}|1", Bulk(report, 2000))), "ok");
        }
        // The snapshot has to end before the shrinking is awaited, since a log that a reader still
        // needs cannot be started afresh.
        sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(reader);
    }
    ASSERT_GE(logBytes(), kFlooded) << "the flood grew the log";
    // Polled, because the cut need not have happened by the time the last report was answered.
    EXPECT_TRUE(Eventually([&] { return logBytes() <= kSmall; })) << logBytes();
    EXPECT_EQ(Connect().Ask("log_add||after|1"), "ok");
}

TEST_F(Stores, JoinsStopAtTheRationOfAnAddressOfADayAndOfAll) {
    Reconfigure("rules.json", R"({"bounds": {"accounts": 9, "joins_per_day": 12, "joins_per_address_per_day": 4}})");
    // Opens a connection from the given address for a single join; the temporary client is gone
    // once the reply is there.
    const auto join = [this](std::string_view from, int name) {
        return RawClient(server.Port(), from).Ask(fmt::format("jo||joiner{}|{}|||||0|pc|", name, kWalkPassword));
    };
    // Counts attempts, refused ones too, so no name is tried twice: joiner5 and joiner11 are
    // refused below and do not exist.
    int name = 0;
    for (int joined = 0; joined < 4; ++joined) EXPECT_THAT(join("127.0.1.1", ++name), StartsWith("joiner"));
    EXPECT_EQ(join("127.0.1.1", ++name), "MSG|3") << "the address's ration is spent";

    // Accounts in all: 4 and 5 more.
    for (int address = 1; address <= 5; ++address) {
        EXPECT_THAT(join(fmt::format("127.0.2.{}", address), ++name), StartsWith("joiner"));
    }
    // This address has made no join yet and the day stands at 9 of 12, so only the limit of 9
    // accounts can refuse it. The different number in the reply tells this from a spent ration.
    EXPECT_EQ(join("127.0.1.3", ++name), "MSG|21") << "no room for another account, and none unused";
    EXPECT_EQ(Count("SELECT count(*) FROM accounts"), 9);

    // Deleting makes room, but not more joins in a day than the day's.
    for (int address = 4; address < 7; ++address) {
        RawClient leaver(server.Port(), fmt::format("127.0.1.{}", address));
        // Addresses 4, 5 and 6 delete joiner1, joiner2 and joiner3. The bar in the check below
        // tells joiner1 from joiner10.
        const std::string leaving = fmt::format("joiner{}", address - 3);
        ASSERT_THAT(leaver.LogInAs(leaving), StartsWith(leaving + "|"));
        ASSERT_EQ(leaver.Ask("KILL_ME||"), "ok");
        EXPECT_THAT(join(fmt::format("127.0.1.{}", address), ++name), StartsWith("joiner"));
    }
    // 4 + 5 + 3 joins; neither the refused attempts nor the deletions changed the day's count.
    ASSERT_EQ(Count("SELECT count FROM joins WHERE address = '*'"), 12);
    RawClient leaver(server.Port(), "127.0.1.7");
    ASSERT_THAT(leaver.LogInAs("joiner4"), StartsWith("joiner4|"));
    ASSERT_EQ(leaver.Ask("KILL_ME||"), "ok");
    // Eight accounts are left and the address is new, so room is not the reason: the day's total
    // of 12 is.
    EXPECT_EQ(join("127.0.1.8", ++name), "MSG|3") << "the day's joins are made";

    server.Restart("2027-01-05T12:00:00Z");
    EXPECT_THAT(join("127.0.1.8", ++name), StartsWith("joiner")) << "a new day";
    // One row for the address that just joined and one, '*', for the day's total.
    EXPECT_EQ(Count("SELECT count(*) FROM joins"), 2) << "only today's are counted";
}

/// The text between the first `before` and the next `after`.
std::string Between(const std::string& text, std::string_view before, std::string_view after) {
    // Throws when `before` does not occur, which fails the test at once; without `after`, the rest
    // of the text is returned.
    return Split(Split(text, before).at(1), after).at(0);
}

constexpr std::string_view kLinkPath = "/quarl3/graph/regist.aspx";

TEST_F(Stores, AFloodOfMadeUpCounterNamesLeavesTheNamesThatGamesReportAndTakesNewOnes) {
    // The bound here is 20 names. Games report these again and again.
    RawClient& peer = Connect();
    for (int report = 0; report < 5; ++report) {
        for (const char* name : {"share", "continue", "gift"})
            EXPECT_EQ(peer.Ask(fmt::format("log_add||{}|1", name)), "ok");
    }
    // Each of these 500 names is reported once, while the three above have five reports each,
    // which is what sets them apart when room is needed.
    for (int name = 0; name < 500; ++name) EXPECT_EQ(peer.Ask(fmt::format("log_add||made up {}|1", name)), "ok");
    EXPECT_EQ(peer.Ask("log_add||a new game's|1"), "ok");
    EXPECT_EQ(peer.Ask("log_add||a new game's|1"), "ok");

    EXPECT_EQ(Count("SELECT count(*) FROM counters"), 20);
    // The number kept in `tallies` must agree with the rows that are really there, even after
    // hundreds of replacements.
    EXPECT_EQ(Count("SELECT count FROM tallies WHERE name = 'counters'"), 20);
    EXPECT_EQ(Count("SELECT sum(reports) FROM counters WHERE name IN ('share', 'continue', 'gift')"), 15);
    // A count of 2 shows that the new name was still held when its second report came. The doubled
    // quote is SQL's way to write one.
    EXPECT_EQ(Count("SELECT reports FROM counters WHERE name = 'a new game''s'"), 2);
}

TEST_F(Stores, OnlyTheServersOwnKeyForTheAccountConfirmsTheAddressWaiting) {
    // Mallory joins first and is account 1, which makes Ann account 2 in the queries below.
    RawClient& mallory = Join("mallory");
    RawClient& ann = Join("ann");
    ann.Ask("se||pre_e_mail|ann@example.com");

    // A hash of the sender's choosing, outside a link, in a mail to someone else's address; and a word of its own.
    const std::string forged = fmt::format("{}?type=mail&uId=mallory&hash=feed&lang=en", kLinkPath);
    ExpectAnswers(mallory, {{"se||pre_e_mail|ann@example.com", "ok"},
                            {"m_s_admin||ann@example.com|Hi|Look: &uId=mallory&hash=feed& and more", "ok"}});
    EXPECT_EQ(Fetch(forged).status, 404);
    // The request is answered with ok, yet only the 7 gems are stored: e_mail stays empty and the
    // address is still merely waiting. No reward mail has come either.
    ExpectAnswers(mallory, {{"se||e_mail|ann@example.com|gem|7", "ok"},
                            {"ge||e_mail|pre_e_mail|gem", "|ann@example.com|7"},
                            {"m_l||0|10", "0"}});

    // Ann's own mail, and its key with another account's name.
    const std::string link = fmt::format("{}?type=mail&uId=ann&hash=-42&lang=en&title=Zanquorim", kLinkPath);
    ASSERT_EQ(ann.Ask(fmt::format("m_s_admin||ann@example.com|Confirm|<a href=\"{0}\">{0}</a>", link)), "ok");
    const std::string mailed =
        Between(RunSql(server, "SELECT text FROM outgoing_mails WHERE account = 2"), "href=\"", "\"");
    // The client's own hash is replaced by a key of the server before the mail is stored.
    EXPECT_THAT(mailed, Not(HasSubstr("hash=-42")));
    const std::string key = Between(mailed, "hash=", "&");
    // Both accounts wait for the same address, but only Ann's mail held a link, so the one key
    // belongs to account 2.
    EXPECT_EQ(RunSql(server, "SELECT account FROM confirmation_keys WHERE address = 'ann@example.com'"), "2");
    // The right key under another name, then the key with one character too many, one too few, and
    // none.
    for (const std::string& wrong : {Replace(mailed, "uId=ann", "uId=mallory"), Replace(mailed, key, key + "0"),
                                     Replace(mailed, key, key.substr(1)), Replace(mailed, key, "")}) {
        EXPECT_EQ(Fetch(wrong).status, 404) << wrong;
    }
    ExpectAnswers(mallory, {{"ge||e_mail", ""}, {"m_l||0|10", "0"}});

    EXPECT_EQ(Fetch(mailed).status, 200);
    EXPECT_EQ(Fetch(mailed).status, 200) << "following it again changes nothing";
    // The address has moved from pre_e_mail to e_mail, and two visits to the link brought a single
    // reward mail.
    ExpectAnswers(ann, {{"ge||e_mail|pre_e_mail", "ann@example.com|"},
                        {"m_l||0|10", "1|1|2027-01-04-12-00|True||Zanquorim|mail_regist|"}});

    // A new address confirms by its own mail; then the old link no longer does, and the reward came once.
    ExpectAnswers(ann, {{"se||pre_e_mail|ann2@example.com", "ok"},
                        {fmt::format("m_s_admin||ann2@example.com|Confirm|<a href=\"{}\">", link), "ok"}});
    // Chosen by address, since Ann's first mail may still be in the table.
    const std::string second =
        Between(RunSql(server, "SELECT text FROM outgoing_mails WHERE address = 'ann2@example.com'"), "href=\"", "\"");
    EXPECT_EQ(Fetch(second).status, 200);
    EXPECT_EQ(Fetch(mailed).status, 404) << "a link for an address given up";
    // Asking for 0 mails returns just their number, which is still 1 after the second
    // confirmation.
    ExpectAnswers(ann, {{"ge||e_mail|pre_e_mail", "ann2@example.com|"}, {"m_l||0|0", "1"}});
}

TEST_F(Stores, AWebRequestThatMeetsAFailingDatabaseIsRefusedAndTheServerLivesOn) {
    RawClient& ann = Join("ann");
    const std::string link = fmt::format("{}?type=mail&uId=ann&hash=-42&lang=en", kLinkPath);
    ExpectAnswers(ann, {{"se||pre_e_mail|ann@example.com", "ok"},
                        {fmt::format("m_s_admin||ann@example.com|Confirm|<a href=\"{}\">", link), "ok"}});
    const std::string mailed = Between(RunSql(server, "SELECT text FROM outgoing_mails"), "href=\"", "\"");
    EXPECT_EQ(Fetch("/index.html").status, kOk);

    // Another process holds the database, so that every write of the server fails once it has waited for it.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(server.DatabaseFile().c_str(), &holder), SQLITE_OK);
    // With a write-ahead log this shuts out other writers while readers carry on, so the failures
    // below come from writing.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(Fetch(mailed).status, 500);
    EXPECT_EQ(ann.Ask("se||pre_e_mail|ann@example.com"), "MSG|10");
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    EXPECT_THAT(server.Errors(), HasSubstr("A web request failed"));
    // The same link works now, so the failed attempt did not use up its key.
    EXPECT_EQ(Fetch(mailed).status, 200) << "the server lives on";
    EXPECT_EQ(ann.Ask("ge||e_mail"), "ann@example.com");
}

}  // namespace
}  // namespace zq::test
