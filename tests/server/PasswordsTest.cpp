#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "ServerTest.h"
#include "support/Floods.h"
#include "support/ServerDatabase.h"

namespace zq::test {
namespace {

using Passwords = ServerTest;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr std::string_view kRefused = "MSG|3";
constexpr std::string_view kWrong = "MSG|18";

std::string Login(std::string_view name, std::string_view password) {
    return fmt::format("login||{}|{}|en|pc_web|ver_and:1", name, password);
}

/// Connections from one address each.
std::deque<RawClient> ConnectFrom(int port, const std::vector<std::string>& addresses, int each) {
    std::deque<RawClient> connections;
    for (const std::string& address : addresses) {
        for (int index = 0; index < each; ++index) connections.emplace_back(port, address);
    }
    return connections;
}

/// Sends every connection all of its requests at once, and then gathers the answers, a count for each kind: the
/// refusals whole, and otherwise the command word.
std::map<std::string, int> SendAtOnce(std::deque<RawClient>& connections,
                                      const std::function<std::vector<std::string>(std::size_t)>& requestsOf) {
    std::vector<std::size_t> sent;
    for (std::size_t index = 0; index < connections.size(); ++index) {
        std::string burst;
        for (const std::string& request : requestsOf(index)) burst += connections[index].Encode(request);
        connections[index].SendBytes(burst);
        sent.push_back(requestsOf(index).size());
    }
    std::map<std::string, int> answers;
    for (std::size_t index = 0; index < connections.size(); ++index) {
        for (std::size_t answer = 0; answer < sent[index]; ++answer) {
            const std::string frame = connections[index].Receive().value_or("hung up");
            ++answers[frame.starts_with("MSG|") ? frame : frame.substr(0, frame.find('|'))];
        }
    }
    return answers;
}

TEST_F(Passwords, RequestsAfterAStretchedOneWaitTheirTurn) {
    RawClient& client = Connect();
    std::string burst;
    for (const char* request : {"jo||ann|4711|||||0|pc|", "login||ann|4711|en|pc_web|q", "se||nick|ann", "ge||nick",
                                "login||ann|1234|en|pc_web|q", "ge||nick", "ge_pu||ver_and"}) {
        burst += client.Encode(request);
    }
    client.SendBytes(burst);
    for (const char* start : {"jo|", "login|", "se|", "ge|", "MSG|18", "ge|", "ge_pu|"}) {
        EXPECT_THAT(client.Receive().value_or(""), StartsWith(start));
    }
    EXPECT_EQ(client.Ask("ge||nick"), "ann") << "a failed login leaves the session as it was";
}

/// A server whose login throttle's clock stands still but for the test's steps, so that the throttle's time is known
/// from them however fast the machine; with an account "ann".
class SteppedPasswords : public ServerTest {
protected:
    SteppedPasswords() : ServerTest({.now = "2027-01-04T12:00:00Z", .testClock = true}, {}) {
        RawClient(server.Port()).JoinAs("ann");
    }

    /// Moves the throttle's clock on.
    void Step(milliseconds step) {
        server.StepClock(step);
        m_elapsed += step;
    }

    /// The throttle's time since it started.
    milliseconds Elapsed() const { return m_elapsed; }

private:
    milliseconds m_elapsed{0};
};

TEST_F(SteppedPasswords, AGuesserIsSlowedWhileOthersAreServedAndTheOwnerGetsIn) {
    RawClient bystander(server.Port());
    ASSERT_THAT(bystander.LogInAs("ann"), StartsWith("ann|"));
    RawClient guesser(server.Port());
    // Tries again at the pace of a patient guesser, and gives the verdict and how long it took to come.
    const auto untilJudged = [&](std::string_view name) {
        const milliseconds start = Elapsed();
        std::string answer;
        while ((answer = guesser.Ask(Login(name, "1234"))) == kRefused && Elapsed() - start < seconds(20)) {
            Step(milliseconds(50));
        }
        return std::pair(answer, Elapsed() - start);
    };

    for (const char* name : {"ann", "ann"}) EXPECT_EQ(guesser.Ask(Login(name, "1234")), kWrong);
    EXPECT_EQ(guesser.Ask(Login("nobody", "1234")), "MSG|13");
    EXPECT_EQ(guesser.Ask(Login("ann", "1234")), kRefused) << "after a few failures, a guess at once is refused";
    RawClient newcomer(server.Port());
    EXPECT_NO_THROW(newcomer.JoinAs("bea")) << "a newcomer at the guesser's address logs in to the account it made";
    EXPECT_EQ(RawClient(server.Port()).LogInAs("bea"), kRefused) << "but only on the connection that made it";
    EXPECT_EQ(bystander.Ask("ge||nick"), "ann");
    RawClient owner(server.Port(), "127.0.0.2");
    EXPECT_THAT(owner.LogInAs("ann"), StartsWith("ann|")) << "the owner gets in from another address meanwhile";

    const auto [verdict, waited] = untilJudged("ann");
    EXPECT_EQ(verdict, kWrong);
    EXPECT_EQ(waited, seconds(1)) << "a second after the last failure";
    const auto [unknown, waitedLonger] = untilJudged("nobody");
    EXPECT_EQ(unknown, "MSG|13");
    EXPECT_EQ(waitedLonger, seconds(2)) << "an unknown name waits alike, and longer each time";
    EXPECT_EQ(bystander.Ask("ge||nick"), "MSG|4");
}

TEST_F(Passwords, ParallelGuessesOnAnAccountGetItsRationAndTheRestAreRefusedUnjudged) {
    Join("ann");
    std::deque<RawClient> guessers = ConnectFrom(server.Port(), {"127.0.0.2", "127.0.0.3"}, 25);
    const auto start = Clock::now();
    // Each connection's last guess is right, and comes when the ration has long been spent.
    const auto answers = SendAtOnce(guessers, [](std::size_t connection) {
        std::vector<std::string> requests;
        requests.reserve(30);
        for (int guess = 0; guess < 29; ++guess)
            requests.push_back(Login("ann", fmt::format("{}-{}", connection, guess)));
        requests.push_back(Login("ann", RawClient::kPassword));
        return requests;
    });
    const auto elapsed = Clock::now() - start;

    const int wrong = answers.contains(std::string(kWrong)) ? answers.at(std::string(kWrong)) : 0;
    EXPECT_LE(wrong, 10 + elapsed / seconds(6)) << "the ration, and what refilled meanwhile";
    // Each address is judged three times at least before its turns slow it, however its verdicts and its next guesses
    // interleave; more where guesses came in before the verdicts.
    EXPECT_GE(wrong, 6);
    EXPECT_EQ(answers.at(std::string(kRefused)), 1500 - wrong);
    EXPECT_FALSE(answers.contains("login")) << "a right guess beyond the ration is never judged";
    fmt::print("{} wrong verdicts of 1,500 guesses in {} ms\n", wrong,
               std::chrono::duration_cast<milliseconds>(elapsed).count());

    RawClient owner(server.Port(), "127.0.0.4");
    EXPECT_THAT(owner.LogInAs("ann"), StartsWith("ann|")) << "an address without failures keeps a way in";
    EXPECT_THAT(Connect().LogInAs("ann"), StartsWith("ann|")) << "and so does the one that joined";
}

TEST_F(Passwords, AFloodOfUnknownNamesHoldsNoCallerPastTheClientsWait) {
    constexpr int kEach = 30;
    // Fewer addresses where the limit of open files is low, but enough for their turns to fill the stretchers. The
    // server has the same limit, and keeps 640 descriptors for other work than connections, so that they all fit.
    constexpr std::size_t kKeptByTheServer = 640 + 64;
    const auto addressCount = static_cast<int>(TakeDescriptors(100 * kEach, 30 * kEach, kKeptByTheServer) / kEach);
    Join("ann");
    std::vector<std::string> addresses;
    addresses.reserve(static_cast<std::size_t>(addressCount));
    for (int address = 0; address < addressCount; ++address) {
        addresses.push_back(fmt::format("127.{}.{}.9", address, address));
    }
    std::deque<RawClient> flood = ConnectFrom(server.Port(), addresses, kEach);
    for (std::size_t index = 0; index < flood.size(); ++index) {
        flood[index].SendBytes(flood[index].Encode(Login(fmt::format("nobody{}", index), "1")));
    }

    const auto start = Clock::now();
    EXPECT_THAT(RawClient(server.Port(), "127.0.0.5").LogInAs("ann"), StartsWith("ann|"));
    const auto waited = Clock::now() - start;
    EXPECT_LT(waited, seconds(5)) << "the client gives up after five seconds";
    fmt::print("the owner waited {} ms beside {} unknown names\n",
               std::chrono::duration_cast<milliseconds>(waited).count(), flood.size());

    std::map<std::string, int> answers;
    for (RawClient& connection : flood) ++answers[connection.Receive().value_or("hung up")];
    for (const std::string& name :
         {std::string(), std::string(65, 'n'), std::string(60'000, 'n'), std::string("a b")}) {
        EXPECT_EQ(flood.front().Ask(Login(name, "1")), "MSG|13") << "no such name is remembered: " << name.size();
    }
    EXPECT_EQ(answers[std::string(kRefused)] + answers["MSG|13"], addressCount * kEach);
    EXPECT_LE(answers["MSG|13"], addressCount * 8) << "a few at a time from each address";
}

TEST_F(SteppedPasswords, TheRationHoldsMinuteAfterMinuteAndTheOwnerKeepsAWayIn) {
    const std::vector<std::string> guessers = {"127.1.0.1", "127.64.0.1", "127.255.255.254"};
    int wrong = 0;
    for (int round = 0; Elapsed() < std::chrono::minutes(3); ++round) {
        std::deque<RawClient> connections = ConnectFrom(server.Port(), guessers, 4);
        auto answers = SendAtOnce(connections, [round](std::size_t) {
            return std::vector<std::string>{Login("ann", "a"), Login(fmt::format("nobody{}", round), "b"),
                                            Login("ann", "c")};
        });
        wrong += answers[std::string(kWrong)];
        // Attempts that their connections give up while they are stretched.
        for (const std::string& address : guessers) {
            RawClient quitter(server.Port(), address);
            quitter.SendBytes(quitter.Encode(Login("ann", "d")));
        }
        if (round == 20) {
            EXPECT_THAT(RawClient(server.Port(), "127.0.0.99").LogInAs("ann"), StartsWith("ann|"))
                << "the owner gets in from another address at once";
        }
        Step(seconds(2));
    }
    const auto minutes = std::chrono::ceil<std::chrono::minutes>(Elapsed()).count();
    EXPECT_LE(wrong, 10 + 10 * minutes) << "twenty verdicts in the first minute, ten in each after";
    EXPECT_GE(wrong, 10) << "and the guessers do get their ration";
    fmt::print("{} wrong verdicts in {:.1f} minutes of the throttle's time\n", wrong,
               std::chrono::duration<double, std::ratio<60>>(Elapsed()).count());

    // The owner tries again at the guessers' address, at the pace of a player who is told to wait.
    const milliseconds stopped = Elapsed();
    RawClient owner(server.Port(), guessers.front());
    std::string answer;
    while ((answer = owner.LogInAs("ann")) == kRefused && Elapsed() - stopped < seconds(60)) Step(seconds(1));
    EXPECT_THAT(answer, StartsWith("ann|"));
    EXPECT_LE(Elapsed() - stopped, seconds(20)) << "the owner gets in at the guessers' own address soon after";
    fmt::print("the owner got in at the guessers' address {:.1f} s of the throttle's time after they stopped\n",
               std::chrono::duration<double>(Elapsed() - stopped).count());
    EXPECT_EQ(server.Terminate(), 0);
    EXPECT_EQ(server.Errors(), "");
}

TEST_F(SteppedPasswords, AFloodOfMadeUpNamesFromFreshAddressesNeverGivesAGuessedAccountItsRationBack) {
    RaiseDescriptorLimit();
    int addressesUsed = 0;
    // Sends one login of each to the server from an address of its own, never used before, all at once, and lets a
    // tenth of a millisecond pass for each.
    const auto fromFreshAddresses = [&](int count, const std::function<std::string(int)>& loginOf) {
        std::vector<std::string> addresses;
        for (int index = 0; index < count; ++index, ++addressesUsed) {
            addresses.push_back(fmt::format("127.{}.{}.{}", addressesUsed % 250 + 1, addressesUsed / 250 % 250 + 1,
                                            addressesUsed / 62'500 + 1));
        }
        std::deque<RawClient> connections = ConnectFrom(server.Port(), addresses, 1);
        auto answers = SendAtOnce(connections, [&loginOf](std::size_t index) {
            return std::vector<std::string>{loginOf(static_cast<int>(index))};
        });
        Step(milliseconds(count / 10));
        return answers;
    };
    int wrong = 0;
    const auto guess = [&] {
        wrong += fromFreshAddresses(20, [](int) { return Login("ann", "guess"); })[std::string(kWrong)];
    };
    guess();
    EXPECT_EQ(wrong, 10) << "the ration";

    // Names that nobody has, as many at once as there are places to stretch them; more than the throttle remembers.
    std::map<std::string, int> flood;
    for (int batch = 0; batch < 55; ++batch) {
        const auto answers = fromFreshAddresses(
            200, [batch](int index) { return Login(fmt::format("nobody{}", batch * 200 + index), "x"); });
        for (const auto& [answer, count] : answers) flood[answer] += count;
    }
    EXPECT_EQ(flood["MSG|13"] + flood[std::string(kRefused)], 11'000);
    EXPECT_LE(flood["MSG|13"], 10'000 - 1) << "the throttle remembers ann and at most so many names more";
    EXPECT_GT(flood[std::string(kRefused)], 0) << "a memory full of spent rations refuses new names as busy";

    guess();
    guess();
    ASSERT_LT(Elapsed(), seconds(6));
    EXPECT_EQ(wrong, 10) << "the ration, with none given back nor refilled";
    fmt::print("{} wrong verdicts on ann beside {} names in {} ms of the throttle's time\n", wrong, 11'000,
               Elapsed().count());
    EXPECT_EQ(server.Terminate(), 0);
    EXPECT_EQ(server.Errors(), "");
}

TEST_F(Passwords, AStoredPasswordThatCannotBeReadFailsOnlyItsLogin) {
    Join("ann");
    RunSql(server, "UPDATE accounts SET password = 'garbled' WHERE name = 'ann'");
    RawClient& client = Connect();
    EXPECT_EQ(client.LogInAs("ann"), "MSG|10");
    EXPECT_EQ(client.Ask("ge_pu||ver_and"), "ver_and|1");
}

}  // namespace
}  // namespace zq::test
