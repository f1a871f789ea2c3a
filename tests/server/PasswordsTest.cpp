#include <chrono>

#include <sys/socket.h>

#include "ServerTest.h"
#include "support/ServerDatabase.h"

namespace zq::test {
namespace {

using Passwords = ServerTest;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

/// True while nothing has arrived for the client.
bool NothingWaits(const RawClient& client) {
    char byte = 0;
    return recv(client.Socket(), &byte, 1, MSG_DONTWAIT | MSG_PEEK) < 0;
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

TEST_F(Passwords, AGuesserIsSlowedWhileOthersAreServedAndTheOwnerGetsIn) {
    RawClient& bystander = Join("ann");
    RawClient& guesser = Connect();
    const auto guess = [&guesser](std::string_view name) {
        guesser.SendBytes(guesser.Encode(fmt::format("login||{}|1234|en|pc_web|ver_and:1", name)));
    };
    const auto timedGuess = [&](std::string_view name, std::string_view verdict) {
        const auto start = Clock::now();
        guess(name);
        EXPECT_EQ(guesser.Receive(), verdict);
        return Clock::now() - start;
    };

    for (const char* name : {"ann", "ann"}) timedGuess(name, "MSG|18");
    timedGuess("nobody", "MSG|13");
    EXPECT_GE(timedGuess("ann", "MSG|18"), milliseconds(900)) << "after a few failures, verdicts wait";
    const auto start = Clock::now();
    guess("nobody");

    EXPECT_EQ(bystander.Ask("ge||nick"), "ann");
    EXPECT_TRUE(NothingWaits(guesser));
    RawClient owner(server.Port(), "127.0.0.2");
    EXPECT_THAT(owner.LogInAs("ann"), StartsWith("ann|"));
    EXPECT_TRUE(NothingWaits(guesser)) << "the owner gets in from another address before the guesser's next verdict";

    EXPECT_EQ(guesser.Receive(), "MSG|13");
    EXPECT_GE(Clock::now() - start, milliseconds(1900)) << "an unknown name waits alike, and longer each time";
    EXPECT_EQ(bystander.Ask("ge||nick"), "MSG|4");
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
