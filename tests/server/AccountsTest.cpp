/*
 * Drives a running server through raw client connections and compares its literal replies, from
 * joining and logging in to links, deletion, balances, daily gifts and alerts. The tests share the
 * fixture's server, whose clock is set by restarting it at a given moment, so that weeks can pass
 * within one test; after a restart they connect anew. States such as a login long past or an older
 * file are written into the database with SQL. FullServer narrows the room to six accounts, to
 * show which of them give way to a join.
 */
#include "ServerTest.h"
#include "base/Files.h"
#include "base/Text.h"
#include "support/Floods.h"
#include "support/ServerDatabase.h"

namespace zq::test {
namespace {

using Accounts = ServerTest;

TEST_F(Accounts, JoinWithAFreshIdAndLogInWithTheirPassword) {
    RawClient& client = Connect();
    // The offered id is the second field of the reply. Asking again must offer another, or two
    // devices could be handed the same one.
    const std::string id = FieldsOf(client.Ask("ge_pu||my_name")).at(1);
    EXPECT_NE(client.Ask("ge_pu||my_name"), "my_name|" + id);

    const std::string login = "login||" + id + "|-987654321|en|pc_web|";
    const std::string welcome = id + "||||||0|500|5:0:5:3:0:3|||0";
    // The order carries the meaning: the first login fails only because the id has not joined yet,
    // and the same request succeeds later. A missing id or password is MSG|12, a taken id MSG|15
    // and a wrong password MSG|18. Joining does not log in, so the balance is still refused with
    // ERR|11 until the login that follows, and a second logout is harmless.
    ExpectAnswers(client, {{login + "ver_and:1", "MSG|13"},
                           {"jo|||-987654321|||||0|pc|", "MSG|12"},
                           {"jo||" + id + "||||||0|pc|", "MSG|12"},
                           {"jo||" + id + "|-987654321|||||0|pc|", id},
                           {"jo||" + id + "|other|||||0|pc|", "MSG|15"},
                           {"login||" + id + "|other|en|pc_web|q", "MSG|18"},
                           {"ge||gem", "ERR|11"},
                           {login + "ver_and:1", welcome},
                           {login + "q", welcome},
                           {"ge||flag|nick|elo_point|unheard_of|gold", "none||||500"},
                           {"logout||", "ok"},
                           {"logout||", "ok"},
                           {"ge||gem", "ERR|11"}});

    EXPECT_EQ(server.Terminate(), 0);
    // Finding the id shows that the account did reach the file, so that the missing password is
    // not just the sign of an empty one. The password is sought without its minus sign, which
    // finds it in either form.
    const std::string stored = ReadFile(server.DatabaseFile()).value();
    EXPECT_NE(stored.find(id), std::string::npos);
    EXPECT_EQ(stored.find("987654321"), std::string::npos);
    EXPECT_EQ(server.Errors(), "");
}

TEST_F(Accounts, ADisplacedConnectionIsToldOnceWhenItNextAsks) {
    RawClient& first = Join("ann");
    RawClient& second = LogIn("ann");
    second.Ask("chat||send|hello");

    // Receive takes the very next frame, so this also shows that the chat line said after the
    // displacement was not pushed to the first connection. The upload is refused too: the account
    // still holds 0 gems below.
    first.SendBytes(first.Encode("se||gem|99"));
    EXPECT_EQ(first.Receive(), "MSG|4");
    ExpectAnswers(first, {{"ge||gem", "ERR|11"}, {"logout||", "ok"}});
    EXPECT_EQ(second.Ask("ge||gem"), "0");
}

TEST_F(Accounts, ASocialIdBelongsToOneAccount) {
    const std::string id = SocialId("records", "ann");
    const std::string link = fmt::format("li||google|{}|{}", id, TokenFor("records", "ann"));
    // Linking the same id twice to one account is fine, while an empty id is not.
    ExpectAnswers(Join("ann"), {{link, "ok"}, {link, "ok"}, {"li||google|", "MSG|12"}});
    // Holding a valid token for the id is not enough for bob to take over or remove ann's link.
    // The same id under another service is a separate link, which he may have.
    ExpectAnswers(Join("bob"),
                  {{link, "MSG|15"}, {link + "|del", "MSG|15"}, {Replace(link, "google", "facebook"), "ok"}});

    RawClient& client = Connect();
    const std::string login = fmt::format("login_s||google|{}|{}|en|pc_web|", id, TokenFor("records", "ann"));
    EXPECT_THAT(client.Ask(login + "ver_and:1"), StartsWith("ann||||ann|"));
    // Once the link is gone, the token still proves the id, but no account answers to it, hence
    // MSG|13 and not the MSG|20 of a bad token.
    ExpectAnswers(client, {{link + "|del", "ok"}, {login + "q", "MSG|13"}});
}

TEST_F(Accounts, ASocialLoginNeedsAnUnexpiredTokenIssuedForItsId) {
    const std::string id = SocialId("records", "ann");
    const std::string token = TokenFor("records", "ann");
    Join("ann").Ask(fmt::format("li||google|{}|{}", id, token));
    // A token starts with its moment of issue as a number, up to the first dot; one of the
    // forgeries below raises that number by one and keeps the rest.
    const std::string issued = token.substr(0, token.find('.'));
    const auto login = [&](std::string_view offered) {
        return fmt::format("login_s||google|{}|{}|en|pc_web|ver_and:1", id, offered);
    };

    RawClient& client = Connect();
    // In order: nothing, no token at all, another person's, another service's, a shifted moment,
    // an empty part after the dot, one character short and one too long. The same reply to each
    // tells a client nothing of what was wrong.
    for (const std::string& forged :
         {std::string(), std::string("made up"), TokenFor("records", "bob"), TokenFor("social", "ann"),
          std::to_string(std::stoll(issued) + 1) + token.substr(issued.size()), issued + ".",
          token.substr(0, token.size() - 1), token + "0"}) {
        EXPECT_EQ(client.Ask(login(forged)), "MSG|20") << forged;
    }
    // No token is made for an empty service or person, nor for a person of 257 characters or a
    // service of 33.
    for (const auto& [service, person] : std::vector<std::pair<std::string, std::string>>{
             {"", "ann"}, {"records", ""}, {"records", std::string(257, 'a')}, {std::string(33, 's'), "ann"}}) {
        EXPECT_EQ(TokenFor(service, person), "") << service << ' ' << person.size();
    }
    EXPECT_THAT(client.Ask(login(token)), StartsWith("ann|"));

    // The key outlives a restart, and a token lasts a week.
    server.Restart("2027-01-11T11:59:00Z");
    // The token dates from about noon on 4 January: a minute before noon a week later it still
    // counts, and two minutes after that it does not.
    EXPECT_THAT(Connect().Ask(login(token)), StartsWith("ann|"));
    server.Restart("2027-01-11T12:01:00Z");
    EXPECT_EQ(Connect().Ask(login(token)), "MSG|20");
    // A new token for the same id works at this moment, so the refusal above is due to the old
    // one's age and not to the link or the key.
    EXPECT_THAT(Connect().Ask(login(TokenFor("records", "ann"))), StartsWith("ann|"));
    // The clock now stands an hour before the token was issued, which must not count as a very
    // young token.
    server.Restart("2027-01-04T11:00:00Z");
    EXPECT_EQ(Connect().Ask(login(token)), "MSG|20") << "issued after its moment";

    EXPECT_EQ(server.Terminate(), 0);
    EXPECT_EQ(server.Errors(), "");
    EXPECT_EQ(ReadFile(server.DatabaseFile()).value().find(token), std::string::npos);
}

TEST_F(Accounts, DeletionLeavesNothingBehind) {
    RawClient& bob = Join("bob");
    RawClient& ann = Join("ann");
    const std::string id = SocialId("records", "ann");
    // Leaves a trace in each place that is checked afterwards: a link, a balance and a score, a
    // coupon's mail, an item, a chat line and a friend request to bob.
    for (const std::string& request :
         {fmt::format("li||google|{}|{}", id, TokenFor("records", "ann")), std::string("se||gem|70|score_best|9"),
          std::string("coupon||WELCOME"), std::string("inven||buy|102:1"), std::string("chat||send|bye"),
          std::string("friend||send|bob")}) {
        ann.Ask(request);
    }
    // Deletion also logs the connection out, and neither the link nor the name leads to an account
    // any more.
    ExpectAnswers(ann, {{"KILL_ME||", "ok"},
                        {"ge||gem", "ERR|11"},
                        {fmt::format("login_s||google|{}|{}|en|pc_web|q", id, TokenFor("records", "ann")), "MSG|13"}});
    EXPECT_EQ(ann.LogInAs("ann"), "MSG|13");
    ExpectAnswers(
        bob,
        {{"chat||history", "history"}, {"friend||req_list", "req_list|0"}, {"rank_my||score_best|0|9", "0:0|0|0"}});
    // Whoever takes the name next starts with the gems, gold and empty mailbox of a new account,
    // and inherits nothing.
    ExpectAnswers(Join("ann"), {{"ge||gem|gold", "0|500"}, {"m_l||0|9", "0"}});
}

/// A server with room for six accounts.
class FullServer : public ServerTest {
protected:
    static constexpr const char* kFull = "MSG|21";

    // The bound counts accounts and not connections, so a test may open more than six clients.
    FullServer() : ServerTest({"rules.json", R"({"bounds": {"accounts": 6}})"}) {}

    /// Six accounts: two that hold nothing that only the server knows, "idle" and "used", and four that do: one has
    /// bought an item, one has a social link, and two are friends.
    void Fill() {
        Join("idle");
        Join("used");
        EXPECT_THAT(Join("buyer").Ask("inven||buy|102:1"), StartsWith("buy|"));
        Join("linked").Ask(fmt::format("li||google|{}|{}", SocialId("records", "l"), TokenFor("records", "l")));
        RawClient& ann = Join("ann");
        RawClient& bob = Join("bob");
        ann.Ask("friend||send|bob");
        EXPECT_EQ(bob.Ask("friend||accept|ann"), "accept|ok");
    }

    // Asks on a fresh connection and returns the raw reply: the name itself if the account was
    // made, or else a MSG. It does not log in, so the new account is not online afterwards.
    std::string JoinAnew(std::string_view name) {
        return Connect().Ask(fmt::format("jo||{}|{}|||||0|pc|", name, RawClient::kPassword));
    }
};

TEST_F(FullServer, AnAccountUnusedForThirtyDaysThatHoldsNothingOfTheServersGivesWayAndElseTheJoinIsToldItsFull) {
    Fill();
    EXPECT_EQ(JoinAnew("new1"), kFull) << "all six were used today";
    server.Restart("2027-01-20T12:00:00Z");
    LogIn("used");
    // Thirty days and one second after the accounts were made at noon on 4 January, but only 14
    // days after used logged in.
    server.Restart("2027-02-03T12:00:01Z");
    EXPECT_EQ(JoinAnew("new1"), "new1") << "idle was last seen 30 days ago";
    EXPECT_EQ(Connect().LogInAs("idle"), "MSG|13") << "so its device carries its values over, as for a lost account";
    EXPECT_EQ(JoinAnew("new2"), kFull) << "used was seen 14 days ago, and the rest hold what only the server knows";
    EXPECT_EQ(JoinAnew("new1"), "MSG|15") << "a taken name is told as such";

    server.Restart("2027-04-05T12:00:01Z");
    // The connection has to stay open through the next join, since being logged in is what
    // protects new1 here.
    RawClient& online = LogIn("new1");
    // As if it had stayed logged in since it was last seen, before used was.
    RunSql(server, "UPDATE unkept_accounts SET seen = 0 WHERE account = (SELECT id FROM accounts WHERE name = 'new1')");
    EXPECT_EQ(JoinAnew("new2"), "new2") << "used gives way, and new1, which is logged in, does not";
    EXPECT_EQ(Connect().LogInAs("used"), "MSG|13");
    EXPECT_EQ(online.Ask("ge||gold"), "500");
    for (const char* kept : {"buyer", "linked", "ann", "bob"}) {
        EXPECT_THAT(Connect().LogInAs(kept), StartsWith(fmt::format("{}|", kept))) << kept;
    }
    // Nothing is left to give way: new2 was made just now, new1 is online, and the other four hold
    // something of the server's.
    EXPECT_EQ(JoinAnew("new3"), kFull);
}

TEST_F(FullServer, AccountsThatStayLoggedInKeepNoOtherFromGivingWay) {
    for (int account = 1; account <= 6; ++account) Join(fmt::format("a{}", account));
    EXPECT_EQ(LogIn("a6").Ask("logout||"), "ok");
    // Seen long ago, in that order, as if the first five had stayed logged in since.
    RunSql(server, "UPDATE unkept_accounts SET seen = account");
    // The five online accounts come first in the order of being seen, and a6, which could give
    // way, last. This join stops before it gets that far.
    EXPECT_EQ(JoinAnew("new"), kFull) << "a join passes over a few that are logged in";
    EXPECT_TRUE(Eventually([&] { return JoinAnew("new") == "new"; }, std::chrono::seconds(10)))
        << "they count as seen from then on, and the next join passes over the rest";
    EXPECT_EQ(Connect().LogInAs("a6"), "MSG|13");
}

TEST_F(FullServer, AnAccountWhoseAdsWereLiftedIsKept) {
    for (int account = 1; account <= 6; ++account) Join(fmt::format("a{}", account));
    // No request lifts the ads: whoever keeps the server writes them, here into a file from before the rule for a1,
    // and for a3 while it runs.
    const auto lift = [&](std::string_view name) {
        RunSql(server,
               fmt::format("REPLACE INTO private_values SELECT id, 'no_ads', 'true' FROM accounts WHERE name = '{}'",
                           name));
    };
    // The server has to be down while the file is made to look older, so that its next start
    // brings the file up to date and has to find a1's lifted ads by itself. For a3 the running
    // server's file must notice the write.
    EXPECT_EQ(server.Terminate(), 0);
    RunSql(server, "DROP TRIGGER IF EXISTS kept_by_ads; PRAGMA user_version = 2");
    lift("a1");
    server.Restart();
    lift("a3");
    server.Restart("2027-03-01T12:00:00Z");
    // The accounts give way in the order a1, a2, a3, a4; with a1 and a3 kept, two joins take a2
    // and a4.
    EXPECT_EQ(JoinAnew("new1"), "new1");
    EXPECT_EQ(JoinAnew("new2"), "new2");
    for (const char* gone : {"a2", "a4"}) EXPECT_EQ(Connect().LogInAs(gone), "MSG|13") << gone;
    for (const char* kept : {"a1", "a3"}) EXPECT_THAT(Connect().LogInAs(kept), StartsWith(fmt::format("{}|", kept)));
}

TEST_F(FullServer, AnOlderFileKeepsEveryAccountThatHoldsSomethingOfTheServers) {
    Fill();
    RunSql(server,
           "UPDATE private_values SET value = '400' WHERE name = 'gold' AND account = "
           "(SELECT id FROM accounts WHERE name = 'used')");
    // As a file from before the list of unkept accounts.
    EXPECT_EQ(server.Terminate(), 0);
    RunSql(server, "DROP TABLE unkept_accounts; PRAGMA user_version = 1");
    server.Restart("2027-03-01T12:00:00Z");
    // The list is rebuilt from what each account holds. A plain "idle" proves a single row, since
    // group_concat would put a comma before a second name.
    EXPECT_EQ(RunSql(server, "SELECT group_concat(name) FROM accounts JOIN unkept_accounts ON id = account"), "idle");
    EXPECT_EQ(JoinAnew("new1"), "new1");
    EXPECT_EQ(JoinAnew("new2"), kFull) << "used has spent gold";
    EXPECT_EQ(server.Terminate(), 0);
    EXPECT_EQ(server.Errors(), "");
}

TEST_F(Accounts, OnlyABadNicknameOrBalanceRefusesAnUploadAndThenAllOfIt) {
    Join("Bob");
    // Nicknames are compared without regard to case, so bOB is bob's, whereas ANN is free to ann
    // herself. Backticks hold a value with a bar together, and that nickname is refused as well. A
    // refused upload stores none of its pairs: the 7 gems are missing afterwards. Nonsense in
    // hearts or a score is passed over, while "lots" of gems refuses the whole.
    ExpectAnswers(Join("ann"), {{"se||gem|7|nick|bOB", "MSG|15"},
                                {"se||nick|a", "MSG|12"},
                                {"se||nick|thirteenchars", "MSG|12"},
                                {"se||nick|`an|n`", "MSG|12"},
                                {"se||nick|an|n", "MSG|12"},
                                {"ge||gem|nick", "0|ann"},
                                {"se||nick|ANN|push_id||heart|x|score_week|x|gem|lots", "MSG|12"},
                                {"se||nick|ANN|push_id||heart|x|score_week|x|gem|3", "ok"},
                                {"inven||money", "money|3|500|5:0:5:3:0:3"},
                                {R"(se_hush||nick|별똥별|stage_state|{"clearStar":[3,0]})", "ok"},
                                {"ge||nick|stage_state", R"(별똥별|{"clearStar":[3,0]})"}});
}

TEST_F(Accounts, BalancesStayInRangeAndHeartsRefill) {
    // A video pays 30 at most, and spending more than there is gets refused: -31 from 30 gems. An
    // upload below zero is stored as 0, and a payment past 2147483647 stops there. Hearts read as
    // count, seconds to the next one and most; uploading 5 does not raise them from 0, which the
    // refused -1 shows.
    ExpectAnswers(Join("ann"), {{"ad||gem|30", "ok"},
                                {"ad||gem|-31", "MSG|12"},
                                {"ad||nick|1", "MSG|12"},
                                {"ad||gem|31", "MSG|12"},
                                {"ad||gem|2147483647", "MSG|12"},
                                {"ad||gold|31", "MSG|12"},
                                {"ge||gem|gold", "30|500"},
                                {"se||gem|-5|gold|-2147483648|heart|-3", "ok"},
                                {"inven||money", "money|0|0|0:540:5:3:0:3"},
                                {"se||gold|2147483640", "ok"},
                                {"ad||gold|30", "ok"},
                                {"ad||gem|-1", "MSG|12"},
                                {"ge||gem|gold", "0|2147483647"},
                                {"se||heart|5", "ok"},
                                {"ad||heart|-1", "MSG|12"},
                                {"ad||heart2|-3", "ok"},
                                {"ad||heart2|-1", "MSG|12"}});

    server.Restart("2027-01-04T12:20:00Z");
    RawClient& ann = LogIn("ann");
    // Twenty minutes are 1200 seconds: two hearts at 540 each, and 120 into the third wait, which
    // leaves about 420. The other kind takes about half an hour for one, so it still has none.
    EXPECT_THAT(ann.Ask("ge||heart|heart2"), MatchesRegex(R"(2:4[0-9][0-9]:5\|0:[56][0-9][0-9]:3)"));
    ann.Ask("ad||heart|-1");
    EXPECT_THAT(ann.Ask("ge||heart"), MatchesRegex("1:4[0-9][0-9]:5")) << "spending must not restart the wait";

    server.Restart("2027-02-01T00:00:00Z");
    EXPECT_EQ(LogIn("ann").Ask("ge||heart|heart2"), "5:0:5|3:0:3");
}

TEST_F(Accounts, AttendanceAdvancesOnceADayAndStartsOver) {
    EXPECT_THAT(Join("ann").Ask("ge_pu||login_goods"), StartsWith("login_goods|7|Lo0|gem:20|Lo1|gem:30|"));
    // The logins are two days apart, so a missed day does not start the boxes over; only the
    // eighth login does, as 7 % 7 is 0. The mails add up to day + 1, so joining brought none, and
    // the newest is listed first.
    for (int day = 0; day < 8; ++day) {
        server.Restart(fmt::format("2027-01-{:02}T12:00:00Z", 10 + 2 * day));
        RawClient& ann = LogIn("ann");
        EXPECT_EQ(ann.Ask("ge||login_reward|login_reward"), fmt::format("{0}|{0}", day % 7));
        const auto mails = FieldsOf(ann.Ask("m_l||0|1"));
        EXPECT_EQ(mails.at(0), std::to_string(day + 1));
        EXPECT_EQ(mails.at(6), fmt::format("i:Day {} gift", day % 7 + 1));
    }
}

TEST_F(Accounts, TheAlertFollowsALoginButNotAnAutomaticOne) {
    EXPECT_THAT(Join("ann").TakePushes(), IsEmpty());
    Reconfigure("notices.json", R"({"alert": "Closed 1|2"})");
    // The alert's text contains a bar, so it arrives between backticks as one field.
    EXPECT_THAT(LogIn("ann").TakePushes(), ElementsAre("ALERT|`Closed 1|2`"));
    EXPECT_THAT(LogIn("ann", true).TakePushes(), IsEmpty());
}

}  // namespace
}  // namespace zq::test
