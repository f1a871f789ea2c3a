#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <sys/socket.h>

#include "ServerTest.h"
#include "Sides.h"
#include "support/Floods.h"
#include "support/HeapInUse.h"
#include "support/ServerDatabase.h"

namespace zq::test {
namespace {

using Clock = std::chrono::steady_clock;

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

/// What a side has been told of results, read without a request of its own: nothing when it has been told none.
std::vector<std::string> ResultsHeardBy(RawClient& side) {
    std::vector<std::string> results;
    for (const std::string& push : side.TakePushes()) {
        if (push.starts_with("PVP_M|msg|result|")) results.push_back(push);
    }
    return results;
}

/// The next frame that is no push. The results among the pushes before it go to `results`.
std::string ReplyTo(RawClient& side, std::vector<std::string>& results) {
    std::optional<std::string> frame;
    while ((frame = side.Receive()) && wire::IsPush(*frame)) {
        if (frame->starts_with("PVP_M|msg|result|")) results.push_back(*frame);
    }
    return frame.value_or("");
}

TEST_F(Silences, AStallOfTheServerCountsForNobody) {
    const struct {
        const char* name;
        /// Whether the claimant says it again while the server is stopped, so that the server reads it first.
        bool claimsAgain;
    } cases[] = {{"a claim held from before", false}, {"a claim that the server reads first", true}};
    int minute = 0;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        server.Restart(fmt::format("2027-01-04T12:{:02}:00Z", ++minute));
        RawClient& honest = LogIn("ann");
        RawClient& claimant = LogIn("bob");
        honest.Ask("pvp||in|arena 1|a");
        claimant.Ask("pvp||in|arena 1|b");
        honest.Ask("pvp||msg|text|C");
        claimant.Ask("pvp||end|win|");
        ASSERT_THAT(ResultsHeardBy(honest), IsEmpty()) << "held while the honest side is heard";

        // Longer than the silence that counts, while the honest side goes on saying that it is there.
        ASSERT_EQ(kill(server.ProcessId(), SIGSTOP), 0);
        if (each.claimsAgain) claimant.SendBytes(claimant.Encode("pvp||end|win|"));
        int relays = 0;
        for (const auto stopped = Clock::now(); Clock::now() - stopped < std::chrono::seconds(4); ++relays) {
            honest.SendBytes(honest.Encode("pvp||msg|text|C"));
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        ASSERT_EQ(kill(server.ProcessId(), SIGCONT), 0);
        std::vector<std::string> results;
        for (int reply = 0; reply < relays; ++reply) ASSERT_THAT(ReplyTo(honest, results), HasSubstr("msg|ok"));
        if (each.claimsAgain) ASSERT_THAT(ReplyTo(claimant, results), HasSubstr("end|ok"));

        // Past the settlements that follow, the honest side still saying that it is there.
        for (const auto resumed = Clock::now(); Clock::now() - resumed < std::chrono::milliseconds(1500);) {
            honest.Ask("pvp||msg|text|C");
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        for (RawClient* side : {&honest, &claimant}) std::ranges::copy(ResultsHeardBy(*side), back_inserter(results));
        EXPECT_THAT(results, IsEmpty());
        EXPECT_EQ(honest.Ask("ge||elo_point"), "");
        honest.Ask("pvp||out");
    }
}

TEST_F(Silences, FriendsOfTheClaimantCannotCrowdTheHonestSidesRelaysOut) {
    // The claimant's friends keep its allowance as a receiver of pushes spent, each within its own share.
    std::vector<RawClient*> friends;
    for (int each = 0; each < 8; ++each) {
        RawClient& pal = Join(fmt::format("pal{}", each));
        pal.Ask("friend||send|bob");
        bob.Ask(fmt::format("friend||accept|pal{}", each));
        friends.push_back(&pal);
    }
    Pair();
    ann.Ask("pvp||msg|text|C");
    bob.Ask("pvp||end|win|");

    std::vector<std::string> refusals, results;
    int relays = 0;
    for (auto last = Clock::now() - std::chrono::seconds(1), began = Clock::now();
         results.empty() && Clock::now() - began < std::chrono::seconds(4);) {
        for (RawClient* pal : friends) pal->Ask("friend||msg|bob|BATTLE|x|y");
        if (Clock::now() - last >= std::chrono::milliseconds(250)) {
            last = Clock::now();
            ++relays;
            if (const std::string reply = ann.Ask("pvp||msg|text|C"); reply != "msg|ok") refusals.push_back(reply);
        }
        std::ranges::copy(ResultsHeardBy(bob), back_inserter(results));
        std::ranges::copy(ResultsHeardBy(ann), back_inserter(results));
    }
    EXPECT_GE(relays, 8);
    EXPECT_THAT(refusals, IsEmpty()) << "a relay to the opponent is the match's, whoever else pushes to it";
    EXPECT_THAT(results, IsEmpty()) << "the honest side spoke all along";
    EXPECT_EQ(ann.Ask("ge||elo_point"), "");
}

TEST_F(Silences, AFloodOfItsOwnFramesKeepsNoSideFromFallingSilent) {
    Pair();
    // Frames that wait for their turn behind more of their sender's own are no stall of the server's.
    ann.Ask("pvp||msg|text|C");
    bob.Ask("pvp||msg|text|C");
    ann.Ask("pvp||end|win|");
    std::atomic<bool> stop{false};
    std::thread flood([&] {
        std::string many;
        for (int each = 0; each < 4096; ++each) many += wire::Frame(wire::kHeartbeat);
        const auto began = Clock::now();
        while (!stop && Clock::now() - began < std::chrono::seconds(8)) {
            if (send(bob.Socket(), many.data(), many.size(), MSG_NOSIGNAL) < 0) break;
        }
    });
    std::vector<std::string> results;
    for (const auto began = Clock::now(); results.empty() && Clock::now() - began < std::chrono::seconds(6);) {
        ann.Ask("pvp||msg|text|C");
        std::ranges::copy(ResultsHeardBy(ann), back_inserter(results));
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    stop = true;
    flood.join();
    EXPECT_THAT(results, ElementsAre(StartsWith("PVP_M|msg|result|win|"))) << "bob said nothing for 6 s";
}

/// Silence past a side's loading that passes its limit within seconds.
class Loadings : public Duels {
protected:
    static constexpr int kLoadingSeconds = 3;

    Loadings()
        : Duels(fmt::format(R"({{"duel_opening_seconds": 0, "duel_silence_seconds": 1, "duel_loading_seconds": {}}})",
                            kLoadingSeconds)) {}
};

TEST_F(Loadings, ASideThatHasNotSpokenYetIsSilentOnlyPastItsLoading) {
    Pair();
    const auto paired = Clock::now();
    bob.Ask("pvp||end|win|");
    std::vector<std::string> results;
    while (results.empty() && Clock::now() - paired < std::chrono::seconds(30)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        results = ResultsHeardBy(ann);
    }
    EXPECT_THAT(results, ElementsAre("PVP_M|msg|result|lost|1184,1216")) << "a side that never speaks loses";
    // The server counts whole seconds, so the pairing may have been nearly a second earlier.
    EXPECT_GE(Clock::now() - paired, std::chrono::seconds(kLoadingSeconds));
}

TEST_F(Loadings, SilenceCountsFromTheFirstSignOfLife) {
    Pair();
    bob.Ask("pvp||end|win|");
    // Loaded late, the side speaks for the first time and then goes on as the game does.
    std::this_thread::sleep_for(std::chrono::seconds(kLoadingSeconds));
    const auto spoke = Clock::now();
    while (Clock::now() - spoke < std::chrono::seconds(3)) {
        ann.Ask("pvp||msg|text|C");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_THAT(ResultsHeardBy(ann), IsEmpty());
    EXPECT_THAT(ResultsHeardBy(bob), IsEmpty());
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

TEST_F(Duels, AnOpponentsOwnUnreadReplyIsNoneOfTheSendersDoing) {
    Pair();
    EXPECT_EQ(ann.Ask("se||long|" + std::string(60'000, 'v')), "ok");
    // Far more than the kernel takes for a peer that does not read, and than relays may leave waiting.
    constexpr int kLittle = 16 << 10;
    setsockopt(ann.Socket(), SOL_SOCKET, SO_RCVBUF, &kLittle, sizeof kLittle);
    std::string request = "ge||long";
    for (int name = 1; name < 10; ++name) request += "|long";
    ann.SendBytes(ann.Encode(request));
    ASSERT_TRUE(Eventually([&] { return UnreadBytes(server.Port()) == 0; })) << "the server has not read the request";

    EXPECT_EQ(bob.Ask("pvp||msg|text|C"), "msg|ok");
    EXPECT_EQ(bob.Ask("ge||nick"), "bob") << "still logged in";
    // The reader itself has more than a peer may leave waiting, and the transport's bound cuts it: that calls the
    // match off.
    EXPECT_THAT(ResultsHeardBy(bob), ElementsAre("PVP_M|msg|result|cancle|1200,1200"));
    EXPECT_THAT(LogIn("ann", true).TakePushes(), ElementsAre("PVP_M|msg|result|cancle|1200,1200"));
    EXPECT_EQ(bob.Ask("ge||elo_point"), "");
}

/// Few places, so that a crowd takes them again and again.
class Crowds : public ServerTest {
protected:
    /// The places that 1,000 descriptors leave the server, and those of one address.
    static constexpr std::size_t kPlaces = 360;
    static constexpr std::size_t kPlacesOfAnAddress = 90;

    Crowds() {
        small.Patch("rules.json", R"({"duel_opening_seconds": 0})");
        small.Start();
    }

    RawClient& JoinSmall(std::string_view name) {
        RawClient& client = m_clients.emplace_back(small.Port());
        client.JoinAs(name);
        return client;
    }

    LocalServer small{{.now = "2027-01-04T12:00:00Z", .descriptors = 1000}};

private:
    std::deque<RawClient> m_clients;
};

TEST_F(Crowds, ASideInAMatchKeepsItsPlaceAndOneThatIsCutAnywayHasTheMatchCalledOff) {
    RawClient& honest = JoinSmall("carl");
    RawClient& claimant = JoinSmall("dora");
    honest.Ask("pvp||in|arena 1|a");
    claimant.Ask("pvp||in|arena 1|b");
    honest.Ask("pvp||msg|text|C");
    claimant.Ask("pvp||end|win|");

    // Crowds that each say something, as a keep-alive does, and so stand in line behind the sides.
    const struct {
        const char* name;
        std::function<std::string(std::size_t)> from;
        std::size_t places;
    } crowds[] = {
        {"from the sides' own address", [](std::size_t) { return std::string("127.0.0.1"); }, kPlacesOfAnAddress},
        {"from across loopback", LoopbackAddress, kPlaces},
    };
    for (const auto& crowd : crowds) {
        SCOPED_TRACE(crowd.name);
        Stallers crowding(small.Port(), 2 * crowd.places, crowd.from, wire::Frame(wire::kHeartbeat));
        ASSERT_TRUE(Eventually([&] { return crowding.Ended() >= crowd.places; })) << crowding.Ended();
        EXPECT_EQ(honest.Ask("pvp||msg|text|C"), "msg|ok");
        EXPECT_THAT(ResultsHeardBy(honest), IsEmpty());
        EXPECT_THAT(ResultsHeardBy(claimant), IsEmpty());
    }

    // When every place of the address is a side's, a newcomer takes one of them still; the match is called off.
    std::vector<RawClient*> sides{&honest, &claimant};
    for (std::size_t pair = 1; sides.size() < kPlacesOfAnAddress; ++pair) {
        for (const char* end : {"a", "b"}) {
            RawClient& side = JoinSmall(fmt::format("p{}{}", pair, end));
            side.Ask("pvp||in|test_arena|x");
            sides.push_back(&side);
        }
    }
    RawClient newcomer(small.Port());
    EXPECT_EQ(newcomer.Ask("ge_pu||ver_and"), "ver_and|1");
    EXPECT_FALSE(honest.Receive()) << "the first that was kept gives way";
    EXPECT_THAT(ResultsHeardBy(claimant), ElementsAre("PVP_M|msg|result|cancle|1200,1200"));
    RawClient back(small.Port());
    back.LogInAs("carl", true);
    EXPECT_THAT(ResultsHeardBy(back), ElementsAre("PVP_M|msg|result|cancle|1200,1200")) << "never told it lost";
}

/// Matches that last seconds: no opening, no loading, a short clock and a short silence.
class ShortMatches : public ServerTest {
protected:
    static constexpr int kSilence = 2;
    /// Opening, loading, clock, silence and slack.
    static constexpr int kLongest = 0 + 0 + 2 + kSilence + 1;

    ShortMatches()
        : ServerTest({{"rules.json", R"({"duel_opening_seconds": 0, "duel_loading_seconds": 0,
                                         "duel_silence_seconds": 2, "duel_slack_seconds": 1})"},
                      {"values.json", R"({"TimeLimit": 2})"}}) {}

    RawClient& ann = Join("ann");
    RawClient& bob = Join("bob");
};

TEST_F(ShortMatches, EndOnTheServerPastTheirLongestLengthWhetherAResultIsHeldOrNot) {
    const struct {
        const char* name;
        bool annClaims;
        std::string annHears, bobHears;
    } cases[] = {
        {"nobody reports", false, "PVP_M|msg|result|cancle|1200,1200", "PVP_M|msg|result|cancle|1200,1200"},
        {"a claim held while the other side is heard", true, "PVP_M|msg|result|win|1216,1184",
         "PVP_M|msg|result|lost|1184,1216"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        ann.Ask("pvp||in|arena 1|a");
        bob.Ask("pvp||in|arena 1|b");
        const auto paired = Clock::now();
        ASSERT_THAT(ann.TakePushes(), ElementsAre(HasSubstr("|match|")));
        ASSERT_THAT(bob.TakePushes(), ElementsAre(HasSubstr("|match|")));
        if (each.annClaims) {
            ann.Ask("pvp||msg|text|C");
            bob.Ask("pvp||msg|text|C");
            ann.Ask("pvp||end|win|");
        }
        std::vector<std::string> annHeard, bobHeard;
        while (bobHeard.empty() && Clock::now() - paired < std::chrono::seconds(30)) {
            // Keep-alives alone, and the other side's signs of life while a claim is held.
            ann.SendBytes(wire::Frame(wire::kHeartbeat));
            if (each.annClaims) bob.Ask("pvp||msg|text|C");
            std::ranges::copy(ResultsHeardBy(ann), back_inserter(annHeard));
            std::ranges::copy(ResultsHeardBy(bob), back_inserter(bobHeard));
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        EXPECT_GE(Clock::now() - paired, std::chrono::seconds(kLongest - 1)) << "ended before its longest length";
        std::ranges::copy(ResultsHeardBy(ann), back_inserter(annHeard));
        EXPECT_THAT(annHeard, ElementsAre(each.annHears));
        EXPECT_THAT(bobHeard, ElementsAre(each.bobHears));
        ann.Ask("pvp||out");
        bob.Ask("pvp||out");
    }
}

TEST_F(ShortMatches, ASideThatSendsButNeverReadsDelaysAWinUntilTheLongestLengthAtTheMost) {
    ann.Ask("pvp||in|arena 1|a");
    bob.Ask("pvp||in|arena 1|b");
    const auto paired = Clock::now();
    ann.Ask("pvp||msg|text|C");
    bob.Ask("pvp||msg|text|C");
    ann.Ask("pvp||end|win|");
    // The loser asks for a reply that its link cannot take, yet short enough to leave it room for its opponent's
    // relays, and reads no more: the server holds it back and its silence stands still. It goes on sending
    // keep-alives, which would leave it silent were they served.
    ASSERT_EQ(bob.Ask("se||long|" + std::string(60'000, 'v')), "ok");
    constexpr int kLittle = 4 << 10;
    setsockopt(bob.Socket(), SOL_SOCKET, SO_RCVBUF, &kLittle, sizeof kLittle);
    bob.SendBytes(bob.Encode("ge||long|long|long|long"));
    std::vector<std::string> results;
    while (results.empty() && Clock::now() - paired < std::chrono::seconds(30)) {
        bob.SendBytes(wire::Frame(wire::kHeartbeat));
        ann.Ask("pvp||msg|text|C");
        std::ranges::copy(ResultsHeardBy(ann), back_inserter(results));
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    EXPECT_THAT(results, ElementsAre("PVP_M|msg|result|win|1216,1184")) << "the claim counts once the match is over";
    EXPECT_GE(Clock::now() - paired, std::chrono::seconds(kLongest - 1)) << "the held side was never silent";
}

TEST_F(ShortMatches, EndOnTheServerWhenTheClockHasGoneBackPastTheirLongestLength) {
    ann.Ask("pvp||in|arena 1|a");
    bob.Ask("pvp||in|arena 1|b");
    ann.Ask("pvp||msg|text|C");
    bob.Ask("pvp||msg|text|C");
    ann.Ask("pvp||end|win|");
    // An hour back: the match was paired in what is now the future, and its sides were heard there.
    server.Restart("2027-01-04T11:00:00Z");
    RawClient& claimant = LogIn("ann", true);
    RawClient& other = LogIn("bob", true);
    std::vector<std::string> annHeard, bobHeard;
    for (const auto restarted = Clock::now();
         bobHeard.empty() && Clock::now() - restarted < std::chrono::seconds(30);) {
        other.Ask("pvp||msg|text|C");
        std::ranges::copy(ResultsHeardBy(claimant), back_inserter(annHeard));
        std::ranges::copy(ResultsHeardBy(other), back_inserter(bobHeard));
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    std::ranges::copy(ResultsHeardBy(claimant), back_inserter(annHeard));
    EXPECT_THAT(annHeard, ElementsAre("PVP_M|msg|result|win|1216,1184")) << "the claim held is settled";
    EXPECT_THAT(bobHeard, ElementsAre("PVP_M|msg|result|lost|1184,1216"));
}

/// Few places: 660 descriptors leave the server 20, and 5 to an address.
class FewPlaces : public ServerTest {
protected:
    static constexpr std::size_t kPlaces = 20;

    FewPlaces() {
        small.Patch("rules.json",
                    R"({"duel_opening_seconds": 0, "duel_loading_seconds": 0, "duel_silence_seconds": 1})");
        small.Start();
    }

    RawClient& ConnectSmall(const std::string& from) { return m_clients.emplace_back(small.Port(), from); }

    LocalServer small{{.now = "2027-01-04T12:00:00Z", .descriptors = 660}};

private:
    std::deque<RawClient> m_clients;
};

TEST_F(FewPlaces, ASideUnheardForItsSilenceGivesWayBeforeAGameThatSpokeLongerAgo) {
    RawClient& game = ConnectSmall("127.0.0.10");
    ASSERT_EQ(game.Ask("ge_pu||ver_and"), "ver_and|1");
    RawClient& silent = ConnectSmall("127.0.0.2");
    RawClient& other = ConnectSmall("127.0.0.3");
    silent.JoinAs("silent");
    other.JoinAs("other");
    silent.Ask("pvp||in|arena 1|a");
    other.Ask("pvp||in|arena 1|b");
    ASSERT_THAT(ResultsHeardBy(other), IsEmpty());
    // Games that spoke since, in every other place.
    for (std::size_t index = 3; index < kPlaces; ++index) {
        ASSERT_EQ(ConnectSmall(LoopbackAddress(300 + index)).Ask("ge_pu||ver_and"), "ver_and|1") << index;
    }
    // The sides say nothing as sides, past their silence and the round of the server that lets their places go.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    RawClient& newcomer = ConnectSmall(LoopbackAddress(400));
    EXPECT_EQ(newcomer.Ask("ge_pu||ver_and"), "ver_and|1");
    EXPECT_TRUE(Eventually([&] { return HasEnded(silent.Socket()) || HasEnded(other.Socket()); }))
        << "a silent side gave way";
    EXPECT_EQ(game.Ask("ge_pu||ver_and"), "ver_and|1") << "the game that spoke longer ago kept its place";
}

/// Matches long enough for a phone's side to be drowned, if it could be, with a silence that counts soon, and a chat
/// twice as fast as the game's, so that what a side cannot take piles up within seconds rather than a minute. The clock
/// of a match runs well past the play, so that the server's end of a match that has lasted its longest never comes
/// before the sides' own results, however slowly the machine lets the test go on.
class SlowSides : public ServerTest, public testing::WithParamInterface<double> {
protected:
    static constexpr auto kPlay = std::chrono::seconds(15);

    SlowSides()
        : ServerTest({{"rules.json", R"({"duel_opening_seconds": 0, "duel_loading_seconds": 0,
                                         "duel_silence_seconds": 3, "duel_slack_seconds": 2,
                                         "chat": {"sender": {"per_second": 4}, "address": {"per_second": 8},
                                                  "everyone": {"per_second": 20}}})"},
                      {"values.json", R"({"TimeLimit": 60})"}}) {}

    RawClient& Join(std::string_view name, std::string_view from) {
        RawClient& client = m_clients.emplace_back(server.Port(), from);
        client.JoinAs(name);
        return client;
    }

private:
    std::deque<RawClient> m_clients;
};

TEST_P(SlowSides, AreNeverLostToTheChatAndTheirOpponentsRelaysThatTheyCannotTakeInTime) {
    RawClient& honest = Join("honest", "127.0.0.1");
    RawClient& rival = Join("rival", "127.0.0.1");
    std::vector<RawClient*> talkers;
    for (const char* from : {"127.0.0.2", "127.0.0.2", "127.0.0.3", "127.0.0.3", "127.0.0.4"}) {
        talkers.push_back(&Join(fmt::format("talker{}", talkers.size()), from));
    }
    honest.Ask("pvp||in|arena 1|a");
    rival.Ask("pvp||in|arena 1|b");
    ASSERT_THAT(honest.TakePushes(), ElementsAre(HasSubstr("|match|")));

    PacedSide side(honest, GetParam());
    ASSERT_THAT(side.Ask("pvp||msg|text|S|90").value_or(""), EndsWith("|msg|ok"));
    // The rival's claim counts the moment the honest side counts as silent.
    ASSERT_EQ(rival.Ask("pvp||end|win|"), "end|ok");
    int unanswered = 0;
    {
        // Each within every pace: four lines a second from each, eight from each address, twenty in all.
        const std::string line = "chat||send|" + LongestChatLine();
        const Pacers talking(talkers.size(), std::chrono::milliseconds(250), kPlay,
                             [&](std::size_t index) { talkers[index]->Ask(line); });
        // As much as a side may relay: the largest, eight a second.
        const Pacers relaying(1, std::chrono::milliseconds(125), kPlay,
                              [&](std::size_t) { rival.Ask("pvp||msg|text|D|" + std::string(2046, '1')); });
        unanswered = side.Play(kPlay);
    }
    EXPECT_EQ(unanswered, 0) << "a request waited longer than the game does";
    EXPECT_THAT(side.Results(), IsEmpty()) << "told a result while it played";
    EXPECT_FALSE(side.Ended());

    // Their results differ, so the match is off.
    EXPECT_THAT(side.Ask("pvp||end|win|").value_or(""), EndsWith("|end|ok"));
    EXPECT_TRUE(Eventually([&] { return !side.Results().empty(); }));
    EXPECT_THAT(side.Results(), ElementsAre("PVP_M|msg|result|cancle|1200,1200"));
    RecordProperty("longest_reply_ms",
                   std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(side.LongestWait()).count()));
}

INSTANTIATE_TEST_SUITE_P(, SlowSides, testing::Values(40'000, 200'000), [](const testing::TestParamInfo<double>& info) {
    return fmt::format("ReadingAt{}KBps", static_cast<int>(info.param / 1000));
});

/// Chat as fast as a talker likes, and a crowd of sides from one address.
class ChatToSides : public ServerTest {
protected:
    ChatToSides() : ServerTest({{"rules.json", kUnpacedChat}, {"rules.json", kCrowdOfOneAddress}}) {}
};

TEST_F(ChatToSides, LinesThatASideCannotTakeInTimeAreDroppedForItAloneAndNoSideIsDropped) {
    // Sides that take nothing for now, in matches among themselves.
    constexpr std::size_t kSides = 100;
    std::vector<RawClient*> sides;
    for (std::size_t index = 0; index < kSides; ++index) {
        RawClient& side = Join(fmt::format("side{}", index));
        side.Ask("pvp||in|arena 1|x");
        sides.push_back(&side);
    }
    RawClient& talker = Join("talker");
    const double before = server.ResidentMebibytes();
    // Far more than a side may leave waiting, and more than all may hold were each side to hold its bound of them.
    constexpr int kLines = 300;
    const std::string padding = LongestChatLine().substr(0, 3 * 990);
    for (int line = 0; line < kLines; ++line) {
        ASSERT_EQ(talker.Ask(fmt::format("chat||send|{} {}", line, padding)), "send|ok") << line;
    }
    const double grown = server.PeakMebibytes() - before;
    EXPECT_LT(grown, kSizeTellsNothing ? 1 << 20 : 16) << "MiB, for sides that each hold at most 32 KiB of lines";

    for (RawClient* side : sides) {
        // What a side takes comes in the order said, though what it could not take in time is gone.
        std::vector<int> lines;
        for (const std::string& push : side->TakePushes()) {
            if (push.starts_with("CHAT|talker|")) lines.push_back(std::stoi(push.substr(12)));
        }
        ASSERT_FALSE(lines.empty());
        EXPECT_LT(lines.size(), kLines) << "a side took every line";
        EXPECT_TRUE(std::ranges::is_sorted(lines));
    }
    EXPECT_EQ(sides.front()->Ask("ge||nick"), "side0") << "no side was dropped";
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
