#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "main/MainSceneTest.h"
#include "support/LocalServer.h"
#include "support/ServerDatabase.h"

namespace zq::test {
namespace {

namespace fs = std::filesystem;

/// The main scene against a server that may forget every account it had.
class Progress : public MainSceneTest {
protected:
    Progress() {
        server.SwitchOffLaunchPopups();
        server.Start();
        options.server = server.Address();
    }

    /// As a lost or replaced database would.
    void ForgetEveryAccount() {
        server.Kill();
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(server.DatabaseFile().string() + suffix);
        server.Start();
    }

    /// Signs in and saves 777 stars, a stage cleared with two stars, 7 items and a best of 300, until the server has
    /// them all. With `isGuestOnly` the player has signed out of the platform, so no social account is linked.
    void MakeProgress(bool isGuestOnly) {
        EarlierRun([&] {
            Boot();
            if (isGuestOnly) Net_ST::I().SAVETEXT("google_logout_user", "true");
            Enter();
            Player().Start(Net_ST::I().OFF_Save({{"gem", "777"},
                                                 {"stage_state", ToJson(UserData_ClearInfo{.clearStar = {2}})},
                                                 {"item_1", "7"},
                                                 {"best_score", "300"}}));
            AwaitUploads();
        });
    }

    /// Launches the game and passes the title, until the server has refused the account that the device kept.
    void EnterUntilTheOldAccountIsRefused() {
        Launch();
        AwaitScene("MainScene");
        Tap("MainBGUI.EnterToMain");
        Await([] { return Net_ST::I().LOADTEXT("LOGIN_UID").empty(); }, "the refusal");
    }

    /// In a launch of its own, online.
    void ExpectProgressOnBothSides() {
        EarlierRun([&] {
            Enter();
            AwaitUploads();
            game->Wait(2);
            ExpectProgress(true);
        });
    }

    void AwaitUploads() {
        Await([] { return Net_ST::I().IsLoggedIn() && Net_ST::I().LOADTEXT("PRIVATE_UP_LIST").empty(); },
              "the uploads");
    }

    /// What the player sees of the progress, and what the server holds of it.
    void ExpectProgress(bool isOnline) {
        EXPECT_EQ(Net_ST::I().INVEN_GEM, stars);
        EXPECT_EQ(TextOf("Stars/Amount"), std::to_string(stars));
        EXPECT_EQ(Player().ClearStar(), std::vector<int>{2});
        EXPECT_EQ(Player().itemCount_hpHalf, 7);
        EXPECT_EQ(Player().bestscore, 300);
        if (!isOnline) return;
        EXPECT_EQ(RunSql(server, "SELECT COUNT(*) FROM accounts"), "1");
        for (const auto& [key, value] : {std::pair<std::string, std::string>{"gem", std::to_string(stars)},
                                         {"item_1", "7"},
                                         {"best_score", "300"}}) {
            EXPECT_EQ(RunSql(server, fmt::format("SELECT value FROM private_values WHERE name = '{}'", key)), value)
                << key;
        }
        EXPECT_THAT(RunSql(server, "SELECT value FROM private_values WHERE name = 'stage_state'"),
                    testing::HasSubstr("[2]"));
    }

    LocalServer server;
    /// That the device holds, and that the server is to hold.
    int stars = 777;
};

TEST_F(Progress, ANewAccountMadeBecauseTheServerForgotTheOldOneTakesTheProgressOnce) {
    for (const bool isGuestOnly : {false, true}) {
        SCOPED_TRACE(isGuestOnly ? "a guest" : "a linked player");
        const TemporaryFolder device;
        options.dataFolder = device.Path();
        options.server = server.Address();
        MakeProgress(isGuestOnly);
        // Stars earned offline on the lost account's figures come along.
        options.server.clear();
        EarlierRun([&] {
            Enter();
            Player().AddStar(50);
        });
        stars = 827;
        options.server = server.Address();
        ForgetEveryAccount();

        // A signed-out guest is joined again only at the next launch, and plays on the device until then.
        EarlierRun([&] {
            Enter();
            if (!isGuestOnly) AwaitUploads();
            ExpectProgress(!isGuestOnly);
            EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("NOT_FOUND_ID[login||")));
        });
        options.server.clear();
        EarlierRun([&] {
            Enter();
            ExpectProgress(false);
        });
        // Nothing goes up again to an account that has it.
        options.server = server.Address();
        for (int launch = 0; launch < 2; ++launch) ExpectProgressOnBothSides();
    }
}

TEST_F(Progress, AGameStoppedDeadAtAnyStepOfTheNewAccountLosesNothingAndDoublesNothing) {
    MakeProgress(false);
    const TemporaryFolder saved;
    fs::copy(options.dataFolder, saved.Path(), fs::copy_options::recursive);
    // Each after the old account was refused.
    const std::vector<std::pair<const char*, std::function<bool()>>> moments{
        {"the old account is refused", [] { return true; }},
        {"a new account is made", [] { return !Net_ST::I().LOADTEXT("LOGIN_UID").empty(); }},
        {"the new account logs in", [] { return Net_ST::I().IsLoggedIn(); }},
        {"the server holds the stars",
         [&] { return RunSql(server, "SELECT value FROM private_values WHERE name = 'gem'") == "777"; }},
        {"the upload is confirmed",
         [] { return Net_ST::I().IsLoggedIn() && Net_ST::I().LOADTEXT("PRIVATE_UP_LIST").empty(); }},
    };
    for (const auto& [moment, hasCome] : moments) {
        SCOPED_TRACE(moment);
        fs::remove_all(options.dataFolder);
        fs::copy(saved.Path(), options.dataFolder, fs::copy_options::recursive);
        ForgetEveryAccount();
        EarlierRun([&] {
            EnterUntilTheOldAccountIsRefused();
            Await(hasCome, moment);
            // As a kill: nothing more is written, and the server sees the line drop.
            _exit(EXIT_SUCCESS);
        });
        ExpectProgressOnBothSides();
    }
}

TEST_F(Progress, AServerThatDiesBeforeTheNewAccountIsMadeLeavesTheProgressOnTheDeviceForTheNextLaunch) {
    MakeProgress(false);
    ForgetEveryAccount();
    EarlierRun([&] {
        EnterUntilTheOldAccountIsRefused();
        kill(server.ProcessId(), SIGKILL);
        AwaitReady();
        ExpectProgress(false);
        EXPECT_FALSE(Net_ST::I().IsLoggedIn());
        EXPECT_THAT(errors.Take(), testing::Contains(testing::HasSubstr("NOT_FOUND_ID[login||")));
    });
    server.Start();
    ExpectProgressOnBothSides();
}

}  // namespace
}  // namespace zq::test
