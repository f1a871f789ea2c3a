#include <chrono>
#include <thread>

#include "ServerTest.h"
#include "support/ServerDatabase.h"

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
    SetPoints(server, "ann", "elo_point", 1350);
    ExpectAnswers(ann, {{"pvp||rooms", "rooms|arena 1,test_arena"},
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

TEST_F(Duels, OnlyDuelsMakeRatings) {
    for (const char* forged : {"100", "2147483647", "1300", "-1"}) {
        EXPECT_EQ(ann.Ask(fmt::format("se||elo_point|{0}|gold|7|test_elo|{0}", forged)), "ok")
            << "the batch goes through";
        EXPECT_EQ(ann.Ask(fmt::format("se_hush||test_elo|{}", forged)), "ok");
    }
    ExpectAnswers(ann, {{"ge||elo_point|test_elo|gold", "||7"}, {"rank_my||elo_point|0|100", "0:0|0|0"}});

    Pair();
    ann.Ask("pvp||end|win|");
    bob.Ask("pvp||end|lost|");
    ann.Ask("se||elo_point|2147483647");
    bob.Ask("se||elo_point|5000");
    EXPECT_EQ(ann.Ask("rank_my||elo_point|0|100"), "1:1216|2|2|ann|1216|bob|1184");
}

/// After a restart a minute on, whoever has said nothing since has been silent for a minute.
TEST_F(Duels, ASideIsHeardByItsCountsAndKeepAlivesAloneAndOneSilentLosesAtOnce) {
    const struct {
        const char* lastWord;
        bool isHeard;
    } cases[] = {{"S|4", true},  {"B|7", true},    {"C", true},    {"Connected", true},
                 {"E|3", false}, {"D|1,2", false}, {"End", false}, {"M|2", false}};
    int minute = 0;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.lastWord);
        LogIn("ann").Ask("pvp||in|arena 1|a");
        LogIn("bob").Ask("pvp||in|arena 1|b");
        server.Restart(fmt::format("2027-01-04T12:{:02}:00Z", ++minute));
        RawClient& winner = LogIn("ann", true);
        RawClient& rival = LogIn("bob", true);
        rival.SendBytes(wire::Frame(wire::kHeartbeat));
        rival.Ask(fmt::format("pvp||msg|text|{}", each.lastWord));
        winner.Ask("pvp||end|win|");
        const auto counted = testing::Contains(StartsWith("PVP_M|msg|result|win|"));
        if (each.isHeard) {
            EXPECT_THAT(winner.TakePushes(), testing::Not(counted));
        } else {
            EXPECT_THAT(winner.TakePushes(), counted);
            EXPECT_THAT(rival.TakePushes(), testing::Contains(StartsWith("PVP_M|msg|result|lost|")));
        }
        winner.Ask("pvp||out");
    }
}

TEST_F(Duels, MovingOnWithAResultThatCountsNeverLosesIt) {
    int minute = 0;
    int rating = 1200;
    for (const char* move : {"pvp||in|arena 1|a", "pvp||out", "logout||"}) {
        SCOPED_TRACE(move);
        LogIn("ann").Ask("pvp||in|arena 1|a");
        RawClient& rival = LogIn("bob");
        rival.Ask("pvp||in|arena 1|b");
        rival.Ask("pvp||msg|text|C");
        RawClient& winner = LogIn("ann");
        winner.Ask("pvp||end|win|");
        EXPECT_THAT(winner.TakePushes(), IsEmpty()) << "held while the other side is heard";

        server.Restart(fmt::format("2027-01-04T12:{:02}:00Z", ++minute));
        LogIn("bob", true);
        LogIn("ann", true).Ask(move);
        const int now = std::stoi(LogIn("ann").Ask("ge||elo_point"));
        EXPECT_GT(now, rating);
        rating = now;
        LogIn("ann").Ask("pvp||out");
    }
}

/// Silence that passes its limit within seconds.
class Silences : public Duels {
protected:
    Silences() : Duels(R"({"duel_opening_seconds": 0, "duel_silence_seconds": 2})") {}
};

TEST_F(Silences, AHeldResultCountsOnceTheOpponentFallsSilentThoughItStaysConnectedAndBusy) {
    Pair();
    bob.Ask("pvp||msg|text|C");
    ann.Ask("pvp||end|win|");
    EXPECT_THAT(ann.TakePushes(), ElementsAre("PVP_M|msg|text|C")) << "held while the other side is heard";

    const auto held = std::chrono::steady_clock::now();
    std::vector<std::string> results;
    while (results.empty() && std::chrono::steady_clock::now() - held < std::chrono::seconds(30)) {
        // Heartbeats, emoticons and requests show the rival's client alive, but not its player. The claimant's own
        // heartbeats change nothing.
        ann.SendBytes(wire::Frame(wire::kHeartbeat));
        bob.SendBytes(wire::Frame(wire::kHeartbeat));
        bob.Ask("pvp||msg|text|E|3");
        bob.Ask("ge||gem");
        for (const std::string& push : ann.TakePushes()) {
            if (push.starts_with("PVP_M|msg|result|")) results.push_back(push);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_THAT(results, ElementsAre("PVP_M|msg|result|win|1216,1184")) << "the claimant has said nothing more";
    EXPECT_GE(std::chrono::steady_clock::now() - held, std::chrono::seconds(2));
    EXPECT_THAT(bob.TakePushes(), testing::Contains("PVP_M|msg|result|lost|1184,1216"));
    EXPECT_EQ(bob.Ask("ge||elo_point"), "1184");
}

TEST_F(Duels, AFloodOfRelaysLargerThanAnyTheGameMakesReachesNobodyAndALoneClaimWaits) {
    Pair();
    ann.Ask("pvp||msg|text|C");
    for (int sent = 0; sent < 400; ++sent) {
        ASSERT_EQ(bob.Ask("pvp||msg|text|" + std::string(60'000, 'x')), "MSG|12");
    }
    bob.Ask("pvp||end|win|");
    EXPECT_THAT(ann.TakePushes(), IsEmpty());
    EXPECT_EQ(ann.Ask("ge||nick"), "ann");
}

/// Relays of a small burst that refills slowly.
class Relays : public Duels {
protected:
    Relays() : Duels(R"({"duel_opening_seconds": 0, "relay_burst": 20, "relays_per_second": 1})") {}
};

TEST_F(Relays, AreBoundedInSizeAndInNumberForEachAccountHoweverManyConnectionsSendThem) {
    Pair();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(bob.Ask("pvp||msg|text|D|" + std::string(2046, '1')), "msg|ok") << "right at the bound";
    EXPECT_EQ(bob.Ask("pvp||msg|text|D|" + std::string(2047, '1')), "MSG|12");
    int accepted = 1;
    for (int visit = 0; visit < 4; ++visit) {
        RawClient& again = LogIn("bob");
        for (int relay = 0; relay < 10; ++relay) accepted += again.Ask("pvp||msg|text|C") == "msg|ok" ? 1 : 0;
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    EXPECT_GE(accepted, 20);
    EXPECT_LE(accepted, 20 + seconds.count() + 1);
    const auto pushes = ann.TakePushes();
    EXPECT_EQ(
        std::ranges::count_if(pushes, [](const std::string& push) { return push.starts_with("PVP_M|msg|text|"); }),
        accepted);
}

/// Relays as large and as many as a flooder likes, past the pace of pushes too, so that only the bounds of what waits
/// for a peer hold.
class RelayFloods : public Duels {
protected:
    static constexpr int kFlood = 400;

    explicit RelayFloods(std::string_view backlog = "131072")
        : Duels(fmt::format(R"({{"duel_opening_seconds": 0, "longest_relay": 65536, "relay_burst": 1000,
                                "relays_per_second": 1000, "relay_backlog": {}, {}}})",
                            backlog, kUnpacedPushes)) {}

    /// `bob` relays to `ann`, who does not read, until a reply is no success. Answers that reply.
    std::string Flood() {
        for (int sent = 0; sent < kFlood; ++sent) {
            std::string reply = bob.Ask("pvp||msg|text|" + std::string(60'000, 'x'));
            if (reply != "msg|ok") return reply;
        }
        return "msg|ok";
    }

    /// The flooder's lone word counts for nothing.
    void ExpectNoRatingMoved() {
        LogIn("bob").Ask("pvp||end|win|");
        EXPECT_EQ(LogIn("bob").Ask("ge||elo_point"), "");
        EXPECT_EQ(LogIn("ann").Ask("ge||elo_point"), "");
    }
};

TEST_F(RelayFloods, CutTheFlooderOffAndCallTheMatchOff) {
    Pair();
    EXPECT_EQ(Flood(), "msg|fail");
    EXPECT_EQ(bob.Ask("pvp||msg|text|C"), "ERR|11");
    for (std::optional<std::string> frame; frame != "PVP_M|msg|result|cancle|1200,1200";) {
        frame = ann.Receive();
        ASSERT_TRUE(frame) << "the victim stays connected";
    }
    EXPECT_EQ(ann.Ask("ge||nick"), "ann");
    // Back again, the flooder has nobody to flood.
    EXPECT_EQ(LogIn("bob").Ask("pvp||msg|text|" + std::string(60'000, 'x')), "msg|ok");
    EXPECT_THAT(ann.TakePushes(), IsEmpty());
    ExpectNoRatingMoved();
}

/// Without the relays' own bound, the transport's drops the victim.
class RelayFloodsPastTheTransportsBound : public RelayFloods {
protected:
    RelayFloodsPastTheTransportsBound() : RelayFloods("1000000000") {}
};

TEST_F(RelayFloodsPastTheTransportsBound, CallOffTheMatchOfTheSideDroppedForFallingBehind) {
    Pair();
    EXPECT_EQ(Flood(), "msg|ok");
    while (ann.Receive()) {
    }
    EXPECT_THAT(LogIn("ann", true).TakePushes(), ElementsAre("PVP_M|msg|result|cancle|1200,1200"));
    ExpectNoRatingMoved();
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
