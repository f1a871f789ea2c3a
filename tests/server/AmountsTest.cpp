/*
 * Checks that amounts which a client names cannot push a balance, a day's video payments, hearts
 * or the chat past the server's limits. The tests upload or ask for too much, often from several
 * connections at once, and then read back what the server kept. Restarting at a later moment gives
 * a new day or refills hearts and allowances. Values that belong to the server alone are written
 * with SQL, as no client request may set them.
 */
#include <chrono>
#include <deque>

#include "ServerTest.h"
#include "support/Floods.h"
#include "support/ServerDatabase.h"

namespace zq::test {
namespace {

using Amounts = ServerTest;
using testing::Not;
using Clock = std::chrono::steady_clock;

/// The next reply's fields, past any chat lines pushed meanwhile.
std::string NextReply(RawClient& client) {
    for (;;) {
        const std::string frame = client.Receive().value_or("connection closed");
        // Chat lines are pushed between replies, and a sender gets its own as well, so counting
        // raw frames would take them for answers.
        if (frame.starts_with("CHAT|")) continue;
        // A reply is what follows the second bar: "a|b|send|ok" gives "send|ok". A frame with
        // fewer bars, such as "MSG|4", is returned whole. Without any bar the inner find gives
        // npos, and npos + 1 wraps to 0, so the outer search finds nothing either.
        const std::size_t checksumEnd = frame.find('|', frame.find('|') + 1);
        return checksumEnd == std::string::npos ? frame : frame.substr(checksumEnd + 1);
    }
}

TEST_F(Amounts, ABalanceIsStoredOnlyAsAWholeNumberThatTheClientCounts) {
    RawClient& ann = Join("ann");
    ann.Ask("se||gem|120|gold|80");
    // Fractions, exponents, hex, inner blanks, foreign digits and anything outside 32 bits are
    // refused instead of being cut to a number. The second request puts a good flag before the bad
    // gold, and the flag must not be stored either, hence "none" below.
    for (const char* nonsense : {"-1e9", "-5.5", "-99999999999999999999", "99999999999999999999", "2147483648",
                                 "-2147483649", "1e3", "0x10", "12abc", "", " ", "+-1", "1 2", "٣", "NaN"}) {
        EXPECT_EQ(ann.Ask(fmt::format("se||gem|{}", nonsense)), "MSG|12") << nonsense;
        EXPECT_EQ(ann.Ask(fmt::format("se||flag|kr|gold|{}", nonsense)), "MSG|12") << nonsense;
    }
    EXPECT_EQ(ann.Ask("ge||gem|gold|flag"), "120|80|none");

    // Leading zeros, blanks around the number and a single sign are accepted. A negative number
    // that fits 32 bits is stored as 0, unlike -2147483649 above, which is refused.
    for (const auto& [sent, stored] : std::vector<std::pair<std::string, std::string>>{{"2147483647", "2147483647"},
                                                                                       {"0007", "7"},
                                                                                       {" +42 ", "42"},
                                                                                       {"-0", "0"},
                                                                                       {"-5", "0"},
                                                                                       {"-2147483648", "0"}}) {
        EXPECT_EQ(ann.Ask("se||gem|" + sent), "ok") << sent;
        EXPECT_EQ(ann.Ask("ge||gem"), stored) << sent;
    }
    // However many digits there are, the number is out of range: gold keeps its 80, and the
    // connection goes on serving.
    ann.Ask("se||gold|" + std::string(60'000, '9'));
    EXPECT_EQ(ann.Ask("inven||money"), "money|0|80|5:0:5:3:0:3");
}

TEST_F(Amounts, VideosPayInEveryCurrencyUpToTheDaysMostAndHeartsStopAtTheirMost) {
    Reconfigure("rules.json", R"({"most_per_day_from_videos": 90})");
    RawClient& ann = Join("ann");
    // The day's 90 are shared by the currencies: 30 + 30 + 29 make 89, so 2 more are refused and 1
    // fits. Spending 5 gems gives nothing back to the allowance. A payment to full hearts raises
    // nothing, so it passes even when the 90 are used up; once hearts are spent, the same request
    // would raise them and is refused.
    ExpectAnswers(ann, {{"ad||gem|30", "ok"},
                        {"ad||gold|30", "ok"},
                        {"ad||gem|-5", "ok"},
                        {"ad||gem|29", "ok"},
                        {"ad||gem|2", "MSG|12"},
                        {"ad||gem|1", "ok"},
                        {"ad||gold|1", "MSG|12"},
                        {"ge||gem|gold", "55|530"},
                        {"ad||heart|30", "ok"},
                        {"ad||heart2|30", "ok"},
                        {"ge||heart|heart2", "5:0:5|3:0:3"},
                        {"ad||heart|-2", "ok"},
                        {"ad||heart|30", "MSG|12"},
                        {"ad||heart2|-1", "ok"},
                        {"ad||heart2|1", "MSG|12"},
                        {"se||heart|35", "ok"}});
    EXPECT_THAT(ann.Ask("ge||heart|heart2"), MatchesRegex(R"(3:[0-9]+:5\|2:[0-9]+:3)"));
    // Of these only the plain 2 has an effect, lowering 3 hearts to 2. The bigger count and the x
    // are answered with ok and change nothing.
    ExpectAnswers(ann, {{"se||heart|2", "ok"}, {"se||heart|35:0:35", "ok"}, {"se||heart2|x", "ok"}});
    EXPECT_THAT(ann.Ask("inven||money"), MatchesRegex(R"(money\|55\|530\|2:[0-9]+:5:2:[0-9]+:3)"))
        << "hearts that the client says it has lower its own, and never raise them";

    // Several connections of one account: each login displaces the one before, and none of them pays past the most.
    server.Restart("2027-01-05T12:00:00Z");
    std::deque<RawClient> devices;
    std::string flood;
    // Each device sends its ten videos without reading a reply, and the next login then cuts in at
    // whatever point the server has reached.
    for (int device = 0; device < 3; ++device) {
        RawClient& client = devices.emplace_back(server.Port());
        client.LogInAs("ann");
        flood.clear();
        for (int video = 0; video < 10; ++video) flood += client.Encode("ad||gem|30");
        client.SendBytes(flood);
    }
    int paid = 0;
    for (RawClient& client : devices) {
        for (int video = 0; video < 10; ++video) paid += NextReply(client) == "ok" ? 1 : 0;
    }
    // Of 30 requests for 30 gems just three fit into 90, whichever connection they came by; 55 +
    // 90 are the 145 gems below.
    EXPECT_EQ(paid, 3);
    EXPECT_EQ(LogIn("ann").Ask("ge||gem"), "145");

    // A heart counts for what the shop gives for one: it buys Stardust, which sells for 3 stars.
    server.Restart("2027-01-06T12:00:00Z");
    RawClient& spender = LogIn("ann");
    int refills = 0;
    while (spender.Ask("inven||buy|101:5").starts_with("buy|ok|") && spender.Ask("ad||heart|30") == "ok") ++refills;
    // Each round spends 5 hearts and refills 5, which count 5 * 3 = 15 of the day's 90, so six
    // refills fit. The 30 asked for do not matter, only what is added. The last purchase succeeds
    // and its refill is refused, which leaves 0 hearts.
    EXPECT_EQ(refills, 90 / (5 * 3));
    EXPECT_THAT(spender.Ask("ge||heart"), MatchesRegex("0:[0-9]+:5"));
}

TEST_F(Amounts, NoGrantRaisesHeartsPastTheirMost) {
    // A single prize makes the draw certain to give hearts, and the points at the start pay for
    // it.
    server.Patch("shop.json", R"({"packages": {"stargazer": {"goods": "heart:3", "price": "gem:1"}},
                                  "gachas": {"normal": [{"goods": "heart:2", "weight": 1}]}})");
    Reconfigure("rules.json", R"({"draw_points": {"at_start": 1000}})");
    RawClient& ann = Join("ann");
    const auto hearts = [&] { return ann.Ask("ge||heart"); };
    ExpectAnswers(ann, {{"se||gem|10", "ok"}, {"coupon||MOONRISE", "success"}, {"m_r||1", "ok"}});
    EXPECT_EQ(hearts(), "5:0:5") << "a coupon's mail";
    // The package is sold although its hearts cannot be added: the gem is gone, 10 to 9, and the
    // count stays at 5.
    EXPECT_THAT(ann.Ask("pakage||buy|stargazer"), StartsWith("buy|ok|9|500|5:0:5:3:0:3|"));
    EXPECT_THAT(ann.Ask("gacha||normal"), Not(StartsWith("MSG")));
    EXPECT_EQ(hearts(), "5:0:5") << "a package and a prize";

    // Below the most, a grant fills them up to it and no further.
    EXPECT_EQ(ann.Ask("ad||heart|-1"), "ok");
    EXPECT_THAT(hearts(), MatchesRegex("4:[0-9]+:5"));
    EXPECT_THAT(ann.Ask("pakage||buy|stargazer"), StartsWith("buy|ok|8|500|5:0:5:3:0:3|"));
    server.Restart("2027-01-05T12:00:00Z");
    EXPECT_EQ(LogIn("ann").Ask("ge||heart"), "5:0:5") << "and a day of refills";
}

TEST_F(Amounts, NoAdsIsTheServersWordAndTheRestOfTheBatchIsStored) {
    RawClient& ann = Join("ann");
    // The client's no_ads gets an ok so that the rest of its upload is stored, but the value
    // itself is dropped and reads as empty.
    ExpectAnswers(ann, {{"se||no_ads|True|flag|kr", "ok"},
                        {"se_hush||best_score|7|no_ads|true", "ok"},
                        {"ge||no_ads|flag|best_score", "|kr|7"}});
    RunSql(server, "REPLACE INTO private_values SELECT id, 'no_ads', 'true' FROM accounts WHERE name = 'ann'");
    // It works the other way too: a client can neither clear nor empty what was set in the
    // database.
    ExpectAnswers(ann, {{"se||no_ads|false", "ok"}, {"se_hush||no_ads|", "ok"}, {"ge||no_ads", "true"}});
}

TEST_F(Amounts, TheAttendanceBoxIsTheServersOwnRecordWhateverTheClientWrites) {
    Join("ann");
    for (int day = 0; day < 3; ++day) {
        server.Restart(fmt::format("2027-01-{:02}T12:00:00Z", 5 + day));
        RawClient& ann = LogIn("ann");
        // The box reads the same before and after the uploads, and a second upload after a read
        // changes it no more than the first. Asking for 0 mails returns just their number.
        ExpectAnswers(ann, {{"se||login_reward|5", "ok"},
                            {"se_hush||login_reward|6", "ok"},
                            {"ge||login_reward", std::to_string(day)},
                            {"se||login_reward|5", "ok"},
                            {"ge||login_reward", std::to_string(day)},
                            {"m_l||0|0", std::to_string(day + 1)}});
        EXPECT_EQ(FieldsOf(ann.Ask("m_l||0|1")).at(6), fmt::format("i:Day {} gift", day + 1));
    }

    // A file of the release before kept the day with the account and the box among the values that the client writes.
    server.Kill();
    // Dividing the seconds by 86400 gives a whole day number, here that of 8 January. The login at
    // 18:00 that day must therefore bring no further mail, and the count stays at 3, while the old
    // value 4 is taken over as the box.
    RunSql(server,
           "DROP TABLE attendance; UPDATE accounts SET attended_day = unixepoch('2027-01-08') / 86400; "
           "REPLACE INTO private_values SELECT id, 'login_reward', '4' FROM accounts");
    server.Restart("2027-01-08T18:00:00Z");
    ExpectAnswers(LogIn("ann"), {{"ge||login_reward", "4"}, {"m_l||0|0", "3"}});
    server.Restart("2027-01-09T12:00:00Z");
    RawClient& ann = LogIn("ann");
    // A new day moves the box from 4 to 5. Boxes count from 0 and gifts from 1, so box 5 is the
    // gift of day 6.
    ExpectAnswers(ann, {{"se||login_reward|0", "ok"}, {"ge||login_reward", "5"}});
    EXPECT_EQ(FieldsOf(ann.Ask("m_l||0|1")).at(6), "i:Day 6 gift");
}

TEST_F(Amounts, ChatTakesAFewLinesASecondFromEachSenderAndAFewMoreFromAll) {
    RawClient& reader = Join("reader");
    RawClient& flooder = Join("flooder");
    constexpr int kLines = 1500;
    std::string flood;
    for (int line = 0; line < kLines; ++line) flood += flooder.Encode(fmt::format("chat||send|line {}", line));
    const auto start = Clock::now();
    flooder.SendBytes(flood);
    int said = 0;
    for (int line = 0; line < kLines; ++line) {
        const std::string reply = NextReply(flooder);
        said += reply == "send|ok" ? 1 : 0;
        ASSERT_TRUE(reply == "send|ok" || reply == "send|fast") << reply;
    }
    // The cast drops the fraction, so 1 is added to round up: 3.4 seconds count as 4 and allow 5 +
    // 2 * 4 = 13 lines. Without it a slow run could break the upper bound.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count() + 1;
    EXPECT_GE(said, 5);
    EXPECT_LE(said, 5 + 2 * seconds) << "bursts of 5, and 2 a second";
    RecordProperty("lines_said_of_1500", said);
    RecordProperty("flood_seconds", static_cast<int>(seconds));
    // The reply comes after the lines pushed before it, so once it is here, the reader has the
    // whole flood and the pushes can be counted.
    EXPECT_THAT(reader.Ask("chat||history"), StartsWith("history|"));
    EXPECT_EQ(reader.TakePushes().size(), static_cast<std::size_t>(said)) << "a refused line is not relayed";

    // Many senders at once, each at an address of its own: what reaches each reader is bounded for all of them
    // together.
    std::deque<RawClient> crowd;
    for (int sender = 0; sender < 30; ++sender)
        crowd.emplace_back(server.Port(), LoopbackAddress(sender)).JoinAs(fmt::format("crowd{}", sender));
    reader.TakePushes();
    const auto crowdStart = Clock::now();
    for (RawClient& sender : crowd) {
        flood.clear();
        // The 600 lines would still be about 150 after each sender's own burst of 5, so only the
        // limit on all senders together can bring them near 20.
        for (int line = 0; line < 20; ++line) flood += sender.Encode("chat||send|hello");
        sender.SendBytes(flood);
    }
    for (RawClient& sender : crowd) {
        // A refusal is expected here; what matters is that each line gets an answer, which also
        // means the flood is over before the lines are counted.
        for (int line = 0; line < 20; ++line) ASSERT_THAT(NextReply(sender), StartsWith("send|"));
    }
    const auto crowdSeconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - crowdStart).count() + 1;
    EXPECT_EQ(reader.Ask("ge||nick"), "reader");
    const std::size_t heard = reader.TakePushes().size();
    EXPECT_GE(heard, 10u);
    EXPECT_LE(heard, static_cast<std::size_t>(20 + 10 * crowdSeconds)) << "bursts of 20, and 10 a second";
    RecordProperty("lines_heard_from_30_senders", static_cast<int>(heard));

    // The allowance refills with time.
    server.Restart("2027-01-04T13:00:00Z");
    EXPECT_EQ(LogIn("flooder").Ask("chat||send|back"), "send|ok");
}

}  // namespace
}  // namespace zq::test
