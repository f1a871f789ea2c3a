/*
 * Drives a running server through its text protocol and checks what ties players to one another:
 * account links, rankings with their weekly rewards, friends, mail, chat and reports. The tests
 * send requests as named players and compare the replies and pushes as text, so the order of
 * fields matters. Time moves by Restart, which starts the server again at a given moment; what
 * players stored carries over, and they come back through LogIn. The expected stamps and week ends
 * rest on a clock that starts at noon on Monday, 4 January 2027.
 */
#include "ServerTest.h"
#include "support/ServerDatabase.h"
#include "wire/FieldReader.h"
#include "wire/MailTitles.h"

namespace zq::test {
namespace {

using Social = ServerTest;

// The quoted form keeps the text a single field of a request; FieldsOf gives the plain text back,
// as the chat test shows.
const std::string kQuoted = wire::Quote(kHostileText);

TEST_F(Social, OnlyTheHolderOfAnIdsTokenLinksOrUnlinksIt) {
    const std::string id = SocialId("records", "victim");
    const std::string token = TokenFor("records", "victim");
    const std::string issued = token.substr(0, token.find('.'));
    const auto link = [&id](std::string_view proof) { return fmt::format("li||google|{}|{}", id, proof); };
    const std::string socialLogin = fmt::format("login_s||google|{}|{}|en|pc_web|ver_and:1", id, token);
    // The part of a token before its first dot is a number. One entry raises that number by one
    // and keeps the rest, one keeps nothing after the dot, and one adds a character at the end.
    // Later steps take front() as the empty proof and back() as the lengthened one, so those two
    // must keep their places.
    const std::vector<std::string> forgeries = {"",
                                                "made up",
                                                TokenFor("records", "mallory"),
                                                TokenFor("social", "victim"),
                                                std::to_string(std::stoll(issued) + 1) + token.substr(issued.size()),
                                                issued + ".",
                                                token + "0"};
    RawClient& mallory = Join("mallory");
    // Holds only while no account is linked to `id`: the closing sign-in carries the genuine
    // token, so its MSG|13 shows that none of the refused requests left a link behind.
    const auto expectForgeriesRefused = [&](std::string_view when) {
        EXPECT_EQ(mallory.Ask("li||google|" + id), "MSG|20") << when;
        EXPECT_EQ(mallory.Ask(fmt::format("li||google|{}|del", id)), "MSG|20") << when;
        for (const std::string& forged : forgeries) {
            EXPECT_EQ(mallory.Ask(link(forged)), "MSG|20") << when << ' ' << forged;
            EXPECT_EQ(mallory.Ask(link(forged) + "|del"), "MSG|20") << when << ' ' << forged;
        }
        EXPECT_EQ(Connect().Ask(socialLogin), "MSG|13") << "the victim's sign-in never lands in another account";
    };

    expectForgeriesRefused("before the victim links it");
    EXPECT_EQ(Join("victim").Ask(link(token)), "ok");
    // The helper above can't be used here, since the sign-in that it expects to fail now succeeds.
    EXPECT_EQ(mallory.Ask(link(forgeries.front()) + "|del"), "MSG|20") << "nor unlinked from the victim's";
    RawClient& victim = Connect();
    EXPECT_THAT(victim.Ask(socialLogin), StartsWith("victim|"));
    // Being signed in to the linked account is not enough: a token with one character too many is
    // refused, and the exact one then unlinks.
    EXPECT_EQ(victim.Ask(link(forgeries.back()) + "|del"), "MSG|20") << "the owner needs it too";
    EXPECT_EQ(victim.Ask(link(token) + "|del"), "ok");
    expectForgeriesRefused("after the victim unlinks it");

    // One minute more than a week after the start, so the first token has run out while a newly
    // made one still links.
    server.Restart("2027-01-11T12:01:00Z");
    EXPECT_EQ(LogIn("victim").Ask(link(token)), "MSG|20") << "a token older than a week";
    EXPECT_EQ(LogIn("victim").Ask(link(TokenFor("records", "victim"))), "ok");
}

// A reply to rank_my gives the player's place and score, the number ranked, the number of rows and
// then the rows. The 12 that ann sends after her 40 is accepted but changes nothing, as bob's view
// of her shows.
TEST_F(Social, RankingsKeepTheHighestScoreAndShowOnlyFlags) {
    RawClient& ann = Join("ann");
    RawClient& bob = Join("bob");
    ExpectAnswers(
        ann,
        {{"rank_my||score_week|0|100", "0:0|0|0"}, {"se||score_week|40|flag|kr", "ok"}, {"se||score_week|12", "ok"}});
    SetPoints(server, "ann", "elo_point", 1250);
    // A score of 0 leaves bob unranked, and an equal 40 puts him second, behind ann. Asking from
    // offset 1 skips her row, hence "2:40|2|1|bob|40": second of two, with one row.
    ExpectAnswers(bob, {{"se||score_week|0", "ok"},
                        {"rank_my||score_week|0|100", "0:0|1|1|ann|40"},
                        {"se||score_week|40", "ok"},
                        {"rank_my||score_week|1|100", "2:40|2|1|bob|40"},
                        {"se||score_week|41", "ok"},
                        {"rank_my||score_week|0|100", "1:41|2|2|bob|41|ann|40"},
                        {"rank_my||elo_point|0|100|flag", "0:0|1|1|ann|1250|kr|2027-01-11-00"},
                        {"rank_my||elo_point|0|100|e_mail", "MSG|12"},
                        {"rank_my||gem|0|100", "MSG|12"},
                        {"rank_msg||test_elo", "1|A위 이내|3|gem:100|2027-01-11-00"},
                        {"rank_msg||score_best", "0|"}});
}

// The first rule that fits decides. The scores are 50, 40, 30, 20 and 10: p0 fits three rules and
// gets 1; p1 is second of five, just within 40 percent, and gets 2; p2 has the 30 points for 3; p3
// is fourth, which is not beyond 4, and gets nothing; p4 is fifth and gets 4.
TEST_F(Social, TheEndOfAWeekPostsEachRewardOnceForTheClientToPay) {
    Reconfigure("rewards.json", R"({"rankings": {"score_week": {"rewards": [{"rank_within": 1, "stars": 1},
        {"top_percent": 40, "stars": 2}, {"points_at_least": 30, "stars": 3}, {"rank_beyond": 4, "stars": 4}]}}})");
    const std::string rewards[] = {"gem:1", "gem:2", "gem:3", "", "gem:4"};
    for (int place = 0; place < 5; ++place) {
        Join(fmt::format("p{}", place)).Ask(fmt::format("se||score_week|{0}|score_best|{0}", 50 - 10 * place));
    }
    // Ten minutes before the week ends, nothing may have been posted yet.
    server.Restart("2027-01-10T23:50:00Z");
    EXPECT_EQ(LogIn("p0").Ask("m_l||0|1"), "0");

    // The second moment is three weeks later and must find the same single letter, not another
    // reward.
    for (const char* now : {"2027-01-11T00:00:00Z", "2027-02-01T00:00:00Z"}) {
        server.Restart(now);
        for (int place = 0; place < 5; ++place) {
            const auto mails = FieldsOf(LogIn(fmt::format("p{}", place)).Ask("m_l||0|9"));
            EXPECT_EQ(mails.front(), rewards[place].empty() ? "0" : "1") << place;
            // An empty mailbox answers with its count alone, so back() would give "0" there
            // instead of the goods.
            EXPECT_EQ(mails.size() > 1 ? mails.back() : "", rewards[place]) << place;
        }
    }
    // The letter names its gem, but the balance stays 0, because paying it out is left to the
    // client. The weekly score is cleared by the week's end while the best score keeps its 50.
    ExpectAnswers(LogIn("p0"), {{"m_r||1", "ok"},
                                {"m_g||1", "2027-01-11-00-00||Zanquorim|$@#__Rank~Mail__!%&||gem:1"},
                                {"m_l||0|1", "1|1|2027-01-11-00-00|True||Zanquorim|$@#__Rank~Mail__!%&|gem:1"},
                                {"ge||gem|score_week|score_best", "0||50"}});
}

TEST_F(Social, AWeekIsClosedAndPaidOnceWhateverTheClockDoes) {
    Join("ann").Ask("se||score_week|100");
    SetPoints(server, "ann", "elo_point", 1250);
    // The stars of the rank rewards in ann's mailbox.
    const auto rewarded = [&] {
        const auto mails = FieldsOf(LogIn("ann").Ask("m_l||0|100"));
        int stars = 0;
        // The reply is a count followed by seven fields a letter, with the title sixth and the
        // goods seventh: titles stand at 6, 13, 20 and so on. Dropping four characters turns
        // "gem:800" into 800, so goods under this title must start with "gem:".
        for (std::size_t title = 6; title + 1 < mails.size(); title += 7) {
            if (mails[title] == wire::kRankRewardTitle) stars += std::stoi(mails[title + 1].substr(4));
        }
        return stars;
    };
    // Only the first Monday after the start ends a week, and it pays the weekly best and the rating, once.
    for (const auto& [now, stars, ends] : std::vector<std::tuple<std::string, int, std::string>>{
             {"2027-01-05T12:00:00Z", 0, "2027-01-11-00"},
             {"2026-12-29T12:00:00Z", 0, "2027-01-11-00"},
             {"2027-01-05T12:00:00Z", 0, "2027-01-11-00"},
             {"2027-01-12T12:00:00Z", 800, "2027-01-18-00"},
             {"2027-01-05T12:00:00Z", 800, "2027-01-18-00"},
             {"2027-01-12T12:00:00Z", 800, "2027-01-18-00"},
             // Weeks that passed while the server was down had nobody playing: the one that it stopped in is paid.
             {"2027-02-01T12:00:00Z", 1300, "2027-02-08-00"}}) {
        // The rows build on one another, as the mailbox and the closed weeks outlast a restart, so
        // their order matters. Setting the clock back neither reopens a week nor pays it again.
        // The last row passes three Mondays, yet adds 500 just once.
        server.Restart(now);
        EXPECT_EQ(rewarded(), stars) << now;
        EXPECT_THAT(LogIn("ann").Ask("rank_msg||elo_point"), EndsWith('|' + ends)) << now;
    }
}

// With room for one friend, sending a request checks the sender's room, while accepting checks
// both sides. So cat may still ask bob when he is full, and the refusal comes when he accepts.
TEST_F(Social, FriendshipNeedsBothSidesAndRoom) {
    Reconfigure("rules.json", R"({"most_friends": 1})");
    RawClient& ann = Join("ann");
    RawClient& bob = Join("bob");
    RawClient& cat = Join("cat");
    // Names match whatever their case, and ann can't accept the request that she sent herself.
    ExpectAnswers(ann, {{"friend||send|nobody", "send|fail"},
                        {"friend||send|ann", "send|fail"},
                        {"friend||send|BOB", "send|ok"},
                        {"friend||send|cat", "send|ok"},
                        {"friend||accept|bob", "accept|fail"}});
    ExpectAnswers(bob, {{"friend||req_list|area|login_days", "req_list|1|ann|0|en|1"},
                        {"friend||accept|ann", "accept|ok"},
                        {"friend||req_list", "req_list|0"},
                        {"friend||my_list|area|login_days|gold", "my_list|1|1|ann||en|1|"},
                        {"friend||send|cat", "send|over"}});
    // An acceptance refused for want of room leaves the request in place, which is why cat can
    // still deny it once.
    ExpectAnswers(cat, {{"friend||accept|ann", "accept|full_friend"},
                        {"friend||denied|ann", "denied|ok"},
                        {"friend||denied|ann", "denied|fail"},
                        {"friend||send|bob", "send|ok"}});
    EXPECT_EQ(bob.Ask("friend||accept|cat"), "accept|full_me");

    server.Restart("2027-01-05T12:00:30Z");
    // The 1440 is the minutes since ann's friend was last there: a day and 30 seconds, in whole
    // minutes. Her delete ends the friendship for bob too.
    ExpectAnswers(LogIn("ann"), {{"friend||my_list", "my_list|1|1|bob|1440"}, {"friend||delete|bob", "delete|ok"}});
    EXPECT_EQ(LogIn("bob").Ask("friend||my_list"), "my_list|1|0");
}

TEST_F(Social, FriendsWriteUnderTheirTrueNameAndCannotAttachGoods) {
    RawClient& ann = Join("ann");
    RawClient& bob = Join("bob");
    // Both requests claim another sender, and the mail also claims goods. What bob receives must
    // bear ann's name instead, with the goods field empty.
    const std::string mail = "m_s_nick||bob|Zanquorim|mail_regist|" + kQuoted + "|gem:999";
    const std::string challenge = "friend||msg|bob|BATTLE|someone|" + kQuoted;
    ExpectAnswers(ann, {{mail, "fail"}, {challenge, "msg|fail"}, {"friend||send|bob", "send|ok"}});
    bob.Ask("friend||accept|ann");
    ExpectAnswers(ann, {{mail, "ok"}, {challenge, "msg|ok"}});

    // Exactly one alert: the challenge refused before the friendship must not have reached bob.
    EXPECT_THAT(bob.TakePushes(), ElementsAre("ALERT|" + wire::Quote("ann: " + kHostileText)));
    ExpectAnswers(bob, {{"m_g||1", "2027-01-04-12-00|ann|ann|m:mail_regist|" + kQuoted + "|"},
                        {"m_l||0|9", "1|1|2027-01-04-12-00|False|ann|ann|m:mail_regist|"}});
}

TEST_F(Social, ChatReachesEveryoneAsTypedAndKeepsTheNewestLines) {
    Reconfigure("rules.json", kUnpacedChat);
    RawClient& ann = Join("ann");
    RawClient& bob = Join("bob");
    RawClient& stranger = Connect();
    // The second line is one letter over the limit of 1,000.
    ExpectAnswers(ann, {{"chat||send|" + kQuoted, "send|ok"}, {"chat||send|" + std::string(1001, 'x'), "MSG|12"}});
    EXPECT_THAT(ann.TakePushes(), ElementsAre("CHAT|ann|" + kQuoted));
    EXPECT_THAT(bob.TakePushes(), ElementsAre("CHAT|ann|" + kQuoted));
    // A connection that has not signed in gets no chat.
    EXPECT_THAT(stranger.TakePushes(), IsEmpty());
    EXPECT_THAT(FieldsOf(bob.Ask("chat||history")),
                ElementsAre("history", "ann", kHostileText, StartsWith("202701041200")));

    for (int line = 0; line < 35; ++line) bob.Ask(fmt::format("chat||send|{}", line));
    const auto history = FieldsOf(ann.Ask("chat||history"));
    // A history line takes three fields (name, text, time) after the leading word. Ann's line and
    // bob's 35 make 36, so the oldest six go: hers and 0 to 4. That leaves "5" as the first text,
    // at index 2.
    ASSERT_EQ(history.size(), 1u + 30 * 3);
    EXPECT_EQ(history[2], "5");
}

TEST_F(Social, ThreeReportsMuteAPlayerForAWhile) {
    RawClient& troll = Join("troll");
    RawClient& bob = Join("bob");
    // Reports on oneself or on nobody don't start the wait between reports, as the one on troll
    // still succeeds after them. A repeated report answers "already" even during that wait.
    ExpectAnswers(Join("ann"), {{"chat||block|ann|x", "block|me"},
                                {"chat||block|nobody|x", "block|fail"},
                                {"chat||block|troll|x", "block|ok"},
                                {"chat||block|troll|y", "block|already"},
                                {"chat||block|bob|x", "block|cooltime"}});
    // The second report does not mute yet, nor does it hide troll's lines from bob, who still
    // receives "one" below.
    bob.Ask("chat||block|troll|x");
    EXPECT_EQ(troll.Ask("chat||send|one"), "send|ok");
    Join("cat").Ask("chat||block|troll|x");
    EXPECT_EQ(troll.Ask("chat||send|two"), "send|block|30");
    EXPECT_THAT(bob.TakePushes(), ElementsAre("CHAT|troll|one"));

    // 35 minutes after the start, past the 30 that the refusal named.
    server.Restart("2027-01-04T12:35:00Z");
    EXPECT_EQ(LogIn("troll").Ask("chat||send|three"), "send|ok");
}

}  // namespace
}  // namespace zq::test
