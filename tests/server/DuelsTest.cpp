#include "ServerTest.h"

namespace zq::test {
namespace {

class Duels : public ServerTest {
protected:
    /// By default a match counts as begun at once.
    explicit Duels(std::string_view rules = R"({"duel_opening_seconds": 0})") : ServerTest({"rules.json", rules}) {}

    void Pair() {
        ann.Ask("pvp||in|arena 1|a");
        bob.Ask("pvp||in|arena 1|b");
        ASSERT_THAT(ann.TakePushes(), ElementsAre(StartsWith("PVP_M|msg|match|bob|")));
        ASSERT_THAT(bob.TakePushes(), ElementsAre(StartsWith("PVP_M|msg|match|ann|")));
    }

    RawClient& ann = Join("ann");
    RawClient& bob = Join("bob");
};

TEST_F(Duels, PairTwoWhoWaitInTheSameRoom) {
    ExpectAnswers(Join("gone"), {{"pvp||in|arena 1|x", "in|ok|1200"}, {"logout||", "ok"}});
    ExpectAnswers(Join("left"), {{"pvp||in|arena 1|x", "in|ok|1200"}, {"pvp||out", "out|ok"}});
    ExpectAnswers(Join("tester"), {{"pvp||in|attic|x", "in|fail"}, {"pvp||in|test_arena|x", "in|ok|1200"}});
    ExpectAnswers(ann, {{"pvp||rooms", "rooms|arena 1,test_arena"},
                        {"se||elo_point|1350", "ok"},
                        {"pvp||in|arena 1|kr,1,4,m", "in|ok|1350"},
                        {"pvp||in|arena 1|kr,1,4,m", "in|already|1350"}});
    EXPECT_THAT(ann.TakePushes(), IsEmpty());

    bob.SendBytes(bob.Encode("pvp||in|arena 1|de,1,0,m"));
    EXPECT_THAT(bob.Receive().value(), testing::EndsWith("|in|ok|1200"));
    EXPECT_EQ(bob.Receive(), "PVP_M|msg|match|ann|1350|ann|kr,1,4,m");
    EXPECT_THAT(ann.TakePushes(), ElementsAre("PVP_M|msg|match|bob|1200|bob|de,1,0,m"));

    RawClient& third = Join("third");
    third.Ask("pvp||in|arena 1|x");
    EXPECT_THAT(third.TakePushes(), IsEmpty());
}

TEST_F(Duels, RelayVerbatimUntilEitherSideMovesOn) {
    EXPECT_EQ(ann.Ask("pvp||msg|text|alone"), "msg|ok");
    Pair();
    ann.Ask("pvp||msg|text|" + kHostileText);
    ann.Ask("pvp||end|draw|");
    bob.Ask("pvp||end|draw|");
    ann.Ask("pvp||msg|text|E|3");
    EXPECT_THAT(ann.TakePushes(), ElementsAre("PVP_M|msg|result|draw|1200,1200"));
    EXPECT_THAT(bob.TakePushes(),
                ElementsAre("PVP_M|msg|text|" + kHostileText, "PVP_M|msg|result|draw|1200,1200", "PVP_M|msg|text|E|3"));

    bob.Ask("pvp||out");
    EXPECT_EQ(ann.Ask("pvp||msg|text|C"), "msg|ok");
    EXPECT_THAT(bob.TakePushes(), IsEmpty());
}

TEST_F(Duels, RatingsMoveOnlyWhenBothSidesAgree) {
    const struct {
        std::string annSays, bobSays, annHears, bobHears;
    } matches[] = {
        {"win", "lost", "win|1216,1184", "lost|1184,1216"},
        {"win", "win", "cancle|1216,1184", "cancle|1184,1216"},
        {"lost", "draw", "cancle|1216,1184", "cancle|1184,1216"},
        {"draw", "draw", "draw|1215,1185", "draw|1185,1215"},
        {"cancel", "win", "cancle|1215,1185", "cancle|1185,1215"},
        {"lost", "win", "lost|1198,1202", "win|1202,1198"},
    };
    for (const auto& match : matches) {
        Pair();
        ann.Ask("pvp||end|" + match.annSays + "|");
        if (match.annSays != "cancel") {
            EXPECT_THAT(ann.TakePushes(), IsEmpty()) << "one side's word alone";
            EXPECT_THAT(bob.TakePushes(), IsEmpty());
        }
        ExpectAnswers(bob, {{"pvp||end|" + match.bobSays + "|", "end|ok"}, {"pvp||end|triumph|", "MSG|12"}});
        ann.Ask("pvp||end|cancel|");
        EXPECT_THAT(ann.TakePushes(), ElementsAre("PVP_M|msg|result|" + match.annHears));
        EXPECT_THAT(bob.TakePushes(), ElementsAre("PVP_M|msg|result|" + match.bobHears));
    }
    EXPECT_EQ(bob.Ask("ge||elo_point|test_elo|gem"), "1202||0");
}

TEST_F(Duels, AnUnansweredResultWaitsUntilTheOtherSideLeaves) {
    Pair();
    ann.Ask("pvp||end|win|");
    bob.Ask("logout||");
    EXPECT_THAT(ann.TakePushes(), ElementsAre("PVP_M|msg|result|win|1216,1184"));

    // The one who reported may move on without losing, and the other is told the match is off.
    RawClient& bob2 = LogIn("bob");
    ann.Ask("pvp||in|arena 1|a");
    bob2.Ask("pvp||in|arena 1|b");
    ann.Ask("pvp||end|win|");
    ann.Ask("pvp||in|arena 1|a");
    EXPECT_THAT(bob2.TakePushes(), ElementsAre(HasSubstr("|match|"), "PVP_M|msg|result|cancle|1184,1216"));
    EXPECT_EQ(ann.Ask("ge||elo_point"), "1216");
}

TEST_F(Duels, OutliveTheServerAndAMissedResultComesOnceAfterAnAutomaticLogin) {
    Pair();
    server.Restart();
    LogIn("ann", true).Ask("pvp||end|win|");
    server.Restart();
    EXPECT_THAT(LogIn("bob", true).TakePushes(), ElementsAre("PVP_M|msg|result|lost|1184,1216"));
    EXPECT_THAT(LogIn("bob", true).TakePushes(), IsEmpty());
    EXPECT_THAT(LogIn("ann", true).TakePushes(), IsEmpty());
}

TEST_F(Duels, AFreshLoginDropsAMissedResult) {
    Pair();
    server.Restart();
    LogIn("ann", true).Ask("pvp||end|win|");
    EXPECT_THAT(LogIn("bob").TakePushes(), IsEmpty());
    EXPECT_THAT(LogIn("bob", true).TakePushes(), IsEmpty());
}

/// With the matches' opening seconds of the rules.
class Openings : public Duels {
protected:
    Openings() : Duels("{}") {}
};

TEST_F(Openings, AResultBeforePlayCallsTheMatchOff) {
    for (int match = 0; match < 10; ++match) {
        Pair();
        ann.Ask("pvp||end|win|");
        EXPECT_THAT(bob.TakePushes(), ElementsAre("PVP_M|msg|result|cancle|1200,1200"));
        ann.TakePushes();
    }
    EXPECT_EQ(bob.Ask("ge||elo_point"), "");
}

TEST_F(Openings, WalkingAwayCallsOffANewMatchAndLosesARunningOne) {
    Pair();
    server.Restart("2027-01-04T12:01:00Z");
    RawClient& stayer = LogIn("ann", true);
    RawClient& leaver = LogIn("bob");
    EXPECT_EQ(leaver.Ask("pvp||in|arena 1|b"), "in|ok|1184");
    EXPECT_THAT(leaver.TakePushes(), IsEmpty());
    EXPECT_THAT(stayer.TakePushes(), ElementsAre("PVP_M|msg|result|win|1216,1184"));

    stayer.Ask("pvp||in|arena 1|a");
    leaver.Ask("KILL_ME||");
    EXPECT_THAT(stayer.TakePushes(), ElementsAre(HasSubstr("|match|"), "PVP_M|msg|result|cancle|1216,1184"));
}

}  // namespace
}  // namespace zq::test
