#include <algorithm>

#include "base/LogCapture.h"
#include "device/network/Network.h"
#include "main/MainSceneTest.h"
#include "support/LocalServer.h"
#include "support/RemoteServer.h"

namespace zq::test {
namespace {

/// A player whose account is linked to the platform's, against the real server.
class SignIn : public MainSceneTest {
protected:
    SignIn() {
        server.SwitchOffLaunchPopups();
        server.Start();
        options.server = server.Address();
        EarlierRun([&] {
            Enter();
            EXPECT_EQ(Net_ST::I().LOADTEXT("SOCIAL_TYPE"), "google");
            Player().AddStar(321 - Net_ST::I().INVEN_GEM);
            Await([] { return Net_ST::I().LOADTEXT("PRIVATE_UP_LIST").empty(); }, "the upload");
        });
    }

    static bool IsSignedIn() { return Net_ST::I().IsLoggedIn() && Net_ST::I().IsConnect(); }

    LocalServer server;
};

TEST_F(SignIn, ATokenThatCannotBeFetchedIsAnOfflineMomentUntilTheWebPortAnswers) {
    const RemoteServer remote(server.Port());
    options.server = remote.Address();
    LogCapture warnings(Log::Level::Warning);
    const auto countTries = [&] {
        return std::ranges::count_if(warnings.Take(), [](const std::string& line) {
            return line.find("No sign-in token could be had") != std::string::npos;
        });
    };
    Enter();
    EXPECT_FALSE(IsSignedIn());
    EXPECT_THAT(Look().popups, testing::IsEmpty());
    EXPECT_EQ(TextOf("Stars/Amount"), "321");
    std::ptrdiff_t tries = countTries();
    EXPECT_EQ(tries, 1);

    // Each try waits for the end of a minute offline, and none of them ends the game: not a cut of the network in the
    // middle, nor a server that dies and comes back.
    for (int minute = 0; minute < 4; ++minute) {
        if (minute == 1) device::Network::SetReachable(false);
        if (minute == 2) server.Kill();
        game->Wait(30);
        device::Network::SetReachable(true);
        if (minute == 2) server.Start();
        game->Wait(40);
        EXPECT_EQ(Look().scene, "MainScene") << minute;
        EXPECT_THAT(Look().popups, testing::IsEmpty()) << minute;
        EXPECT_FALSE(IsSignedIn()) << minute;
        tries += countTries();
    }
    EXPECT_GE(tries, 4);
    EXPECT_LE(tries, 6);

    remote.OpenWebPort();
    Await(IsSignedIn, "the sign-in", 90);
    EXPECT_EQ(Net_ST::I().INVEN_GEM, 321);
    EXPECT_EQ(Net_ST::I().LOADTEXT("SOCIAL_TYPE"), "google");
    game->Wait(2);
    EXPECT_THAT(Look().popups, testing::IsEmpty());
}

}  // namespace
}  // namespace zq::test
