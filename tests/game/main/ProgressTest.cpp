#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "base/Text.h"
#include "engine/ui/controls/TextField.h"
#include "game/frame/STD.h"
#include "game/frame/main/MainAnswers.h"
#include "game/gameplay/GlobalDefines.h"
#include "main/MainSceneTest.h"
#include "support/LocalServer.h"
#include "support/RawClient.h"
#include "support/ServerDatabase.h"

namespace zq::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNick = "Orrin";
/// Private values that the player saved besides the progress, as the device and the server hold them.
const std::vector<std::pair<std::string, std::string>> kSaved{{"flag", "BR"},
                                                              {"betting_purchase_1", "true"},
                                                              {"betting_purchase_2", "true"},
                                                              {"pvp_win", "4"},
                                                              {"pvp_lost", "2"},
                                                              {"pvp_draw", "1"},
                                                              {"death_stage", "3"}};

/// The main scene against a server that may forget every account it had.
class Progress : public MainSceneTest {
protected:
    Progress() {
        server.SwitchOffLaunchPopups();
        server.Start();
        options.server = server.Address();
    }

    /// On a device of its own, online, against a server that has forgotten every account.
    void StartAfresh() {
        device.emplace();
        options.dataFolder = device->Path();
        options.server = server.Address();
        ForgetEveryAccount();
    }

    /// As a lost or replaced database would.
    void ForgetEveryAccount() {
        server.Kill();
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(server.DatabaseFile().string() + suffix);
        server.Start();
    }

    /// Signs in, takes the nickname "Orrin", and saves 777 stars, a stage cleared with two stars, 7 items, a best of
    /// 300 and the values of `kSaved`, until the server has them all; the server then lifts the ads, as a purchase
    /// does. With `isGuestOnly` the player has signed out of the platform, so no social account is linked.
    void MakeProgress(bool isGuestOnly) {
        EarlierRun([&] {
            Boot();
            if (isGuestOnly) Net_ST::I().SAVETEXT("google_logout_user", "true");
            Enter();
            Scene()->CallBack(fmt::format("{}|{}", main_answers::kChangeNickname, kNick));
            PrivateValues values{{"gem", "777"},
                                 {"stage_state", ToJson(UserData_ClearInfo{.clearStar = {2}})},
                                 {"item_1", "7"},
                                 {"best_score", "300"}};
            for (const auto& [key, value] : kSaved) values[key] = value;
            Player().Start(Net_ST::I().OFF_Save(values));
            AwaitUploads();
            RunSql(server, fmt::format("REPLACE INTO private_values SELECT id, 'no_ads', 'true' FROM accounts "
                                       "WHERE name = '{}'",
                                       Net_ST::I().LOADTEXT("LOGIN_UID")));
            game->LoadScene("MainScene");
            AwaitReady();
            Await([] { return Player().NoAds() && Net_ST::I().LOADTEXT("PRIVATE_VALUE_nick") == kNick; },
                  "the nickname and the lifted ads");
        });
    }

    /// What the server holds of the private value for the account that the device is logged in to.
    std::string ServerValue(std::string_view key) const {
        return RunSql(server, fmt::format("SELECT value FROM private_values JOIN accounts ON accounts.id = account "
                                          "WHERE accounts.name = '{}' AND private_values.name = '{}'",
                                          Net_ST::I().LOADTEXT("LOGIN_UID"), key));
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
            EXPECT_EQ(RunSql(server, "SELECT COUNT(*) FROM accounts"), "1");
        });
    }

    void AwaitUploads() {
        Await([] { return Net_ST::I().IsLoggedIn() && Net_ST::I().LOADTEXT("PRIVATE_UP_LIST").empty(); },
              "the uploads");
    }

    /// What the player sees of the progress, and what the server holds of it.
    void ExpectProgress(bool isOnline, const std::string& nick = kNick) {
        EXPECT_EQ(Net_ST::I().INVEN_GEM, stars);
        EXPECT_EQ(TextOf("Stars/Amount"), std::to_string(stars));
        EXPECT_EQ(Player().ClearStar(), std::vector<int>{2});
        EXPECT_EQ(Player().itemCount_hpHalf, 7);
        EXPECT_EQ(Player().bestscore, 300);
        EXPECT_EQ(STD::I().m_myNick, nick);
        EXPECT_EQ(Net_ST::I().m_FLAG, "BR");
        EXPECT_TRUE(Player().bettingPurchase_1 && Player().bettingPurchase_2);
        EXPECT_EQ(std::tuple(Player().PVP_Win, Player().PVP_Lost, Player().PVP_Draw), std::tuple(4, 2, 1));
        EXPECT_TRUE(Player().NoAds());
        if (!isOnline) return;
        // The lifted ads are the server's word, and stay with the account that it forgot.
        std::vector<std::pair<std::string, std::string>> held{
            {"gem", std::to_string(stars)}, {"item_1", "7"}, {"best_score", "300"}, {"nick", nick}, {"no_ads", ""}};
        held.insert(held.end(), kSaved.begin(), kSaved.end());
        for (const auto& [key, value] : held) EXPECT_EQ(ServerValue(key), value) << key;
        EXPECT_THAT(ServerValue("stage_state"), testing::HasSubstr("[2]"));
    }

    LocalServer server;
    std::optional<TemporaryFolder> device;
    /// That the device holds, and that the server is to hold.
    int stars = 777;
};

TEST_F(Progress, ANewAccountMadeBecauseTheServerForgotTheOldOneTakesTheProgressOnce) {
    for (const bool isGuestOnly : {false, true}) {
        SCOPED_TRACE(isGuestOnly ? "a guest" : "a linked player");
        // The nickname is free again.
        StartAfresh();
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

TEST_F(Progress, ANicknameTakenOnTheNewServerIsAskedForAgainWhileTheRestComesAlong) {
    MakeProgress(false);
    ForgetEveryAccount();
    RawClient(server.Port()).JoinAs(kNick);
    EarlierRun([&] {
        EnterUntilTheOldAccountIsRefused();
        const std::vector<std::string> carried = Split(Net_ST::I().LOADTEXT("PRIVATE_UP_LIST"), ",");
        EXPECT_THAT(carried, testing::AllOf(testing::Contains("flag"), testing::Not(testing::Contains("no_ads"))));
        AwaitPopup("ScriptPopupText");
        EXPECT_TRUE(Look().Shows("That name is taken."));
        EXPECT_EQ(ServerValue("nick"), "");
        EXPECT_EQ(ServerValue("flag"), "BR");
        SceneObject::FindFirst<TextField>()->SetText("Orrin2");
        Tap("ScriptPopupText.Button_OK");
        AwaitReady();
        AwaitUploads();
        ExpectProgress(true, "Orrin2");
        EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("NOT_FOUND_ID[login||")));
    });
    // Asked once: the next launch has the new name, and nothing more to claim.
    EarlierRun([&] {
        Enter();
        AwaitUploads();
        EXPECT_THAT(Look().popups, testing::IsEmpty());
        ExpectProgress(true, "Orrin2");
    });
}

TEST_F(Progress, ANicknameThatTheNewServerRefusesIsAskedForAgainWithItsHint) {
    MakeProgress(false);
    ForgetEveryAccount();
    EarlierRun([&] {
        Boot();
        // As a server of an earlier release took it.
        Net_ST::I().SAVETEXT("PRIVATE_VALUE_nick", "Orrin\u200B");
        EnterUntilTheOldAccountIsRefused();
        AwaitPopup("ScriptPopupText");
        EXPECT_TRUE(Look().Shows("That name is not allowed."));
        EXPECT_EQ(ServerValue("nick"), "");
        SceneObject::FindFirst<TextField>()->SetText(kNick);
        Tap("ScriptPopupText.Button_OK");
        AwaitReady();
        AwaitUploads();
        ExpectProgress(true);
        EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("NOT_FOUND_ID[login||")));
    });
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
        {"the server holds the nickname", [&] { return ServerValue("nick") == kNick; }},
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

/// A private value as the device holds it, as a server restored from an older file holds it (empty for none), and as
/// both hold it once they have met.
struct OlderRecord {
    const char* key;
    std::string device;
    std::string older;
    std::string met;
};

std::string Stages(std::vector<int> stars, int money) {
    return ToJson(UserData_ClearInfo{std::move(stars), money});
}

std::string Balls(std::vector<int> counts) {
    counts.resize(GlobalDefines::g_BallKindCount);
    return ToJson(UserData_BallSkin{std::move(counts)});
}

TEST_F(Progress, AServerRestoredFromAnOlderFileGetsBackWhatOnlyGrowsAndKeepsItsWordOnTheRest) {
    const std::vector<OlderRecord> growing{
        {"stage_state", Stages({3, 3}, 6), Stages({3}, 3), Stages({3, 3}, 6)},
        {"get_ball", Balls({0, 1, 0, 0, 2}), Balls({0, 1, 1}), Balls({0, 1, 1, 0, 2})},
        {"best_score", "300", "120", "300"},
        {"pvp_win", "4", "3", "4"},
        {"pvp_lost", "2", "5", "5"},
        {"pvp_draw", "1", "0", "1"},
        {"betting_purchase_1", "true", "false", "true"},
        {"betting_purchase_2", "true", "false", "true"},
    };
    const std::vector<OlderRecord> serversWord{
        {"gem", "777", "500", "500"},
        {"item_1", "7", "2", "2"},
        {"flag", "BR", "KR", "KR"},
    };
    for (const bool hasRecord : {true, false}) {
        SCOPED_TRACE(hasRecord ? "an older record" : "no record");
        StartAfresh();
        EarlierRun([&] {
            Enter();
            PrivateValues values;
            for (const auto& record : growing) values[record.key] = record.device;
            for (const auto& record : serversWord) values[record.key] = record.device;
            Player().Start(Net_ST::I().OFF_Save(values));
            AwaitUploads();
        });
        server.Kill();
        for (const auto& record : growing) {
            RunSql(server, hasRecord ? fmt::format("UPDATE private_values SET value = '{}' WHERE name = '{}'",
                                                   record.older, record.key)
                                     : fmt::format("DELETE FROM private_values WHERE name = '{}'", record.key));
        }
        for (const auto& record : serversWord) {
            RunSql(server,
                   fmt::format("UPDATE private_values SET value = '{}' WHERE name = '{}'", record.older, record.key));
        }
        server.Start();

        const auto expectShown = [&] {
            for (const auto& record : growing) {
                EXPECT_EQ(Net_ST::I().LOADTEXT(fmt::format("PRIVATE_VALUE_{}", record.key)),
                          hasRecord ? record.met : record.device)
                    << record.key;
            }
            for (const auto& record : serversWord) {
                EXPECT_EQ(Net_ST::I().LOADTEXT(fmt::format("PRIVATE_VALUE_{}", record.key)), record.met) << record.key;
            }
            EXPECT_EQ(Player().ClearStar(), (std::vector<int>{3, 3}));
            EXPECT_TRUE(Look().FindControl("Slot_2"));
            EXPECT_FALSE(Look().FindControl("Slot_3"));
            EXPECT_EQ(Player().GetInvenBallCount(), hasRecord ? 4 : 3);
            EXPECT_EQ(Player().bestscore, 300);
            EXPECT_EQ(std::tuple(Player().PVP_Win, Player().PVP_Lost, Player().PVP_Draw),
                      std::tuple(4, hasRecord ? 5 : 2, 1));
            EXPECT_TRUE(Player().bettingPurchase_1 && Player().bettingPurchase_2);
            EXPECT_EQ(TextOf("Stars/Amount"), "500");
            EXPECT_EQ(Player().itemCount_hpHalf, 2);
            EXPECT_EQ(Net_ST::I().m_FLAG, "KR");
        };
        EarlierRun([&] {
            Enter();
            expectShown();
            const auto isOnServer = [&](const OlderRecord& record) {
                return ServerValue(record.key) == (hasRecord ? record.met : record.device);
            };
            Await([&] { return std::ranges::all_of(growing, isOnServer); }, "the merged records on the server");
            for (const auto& record : serversWord) EXPECT_EQ(ServerValue(record.key), record.older) << record.key;
            AwaitUploads();
        });
        // Kept on the device as they met.
        options.server.clear();
        EarlierRun([&] {
            Enter();
            expectShown();
        });
    }
}

TEST_F(Progress, AGameStoppedDeadWhileTheMergeGoesBackUpLosesNoStage) {
    const std::string mine = Stages({3, 3, 3}, 9);
    EarlierRun([&] {
        Enter();
        Player().Start(Net_ST::I().OFF_Save({{"stage_state", mine}}));
        AwaitUploads();
    });
    const TemporaryFolder saved;
    fs::copy(options.dataFolder, saved.Path(), fs::copy_options::recursive);
    const std::vector<std::pair<const char*, std::function<bool()>>> moments{
        {"the merge waits for its upload",
         [] { return Net_ST::I().LOADTEXT("PRIVATE_UP_LIST").find("stage_state") != std::string::npos; }},
        {"the server holds the merge", [&] { return ServerValue("stage_state") == mine; }},
    };
    for (const auto& [moment, hasCome] : moments) {
        SCOPED_TRACE(moment);
        fs::remove_all(options.dataFolder);
        fs::copy(saved.Path(), options.dataFolder, fs::copy_options::recursive);
        RunSql(server,
               fmt::format("UPDATE private_values SET value = '{}' WHERE name = 'stage_state'", Stages({3}, 3)));
        EarlierRun([&] {
            Launch();
            AwaitScene("MainScene");
            Tap("MainBGUI.EnterToMain");
            Await(hasCome, moment);
            _exit(EXIT_SUCCESS);
        });
        EarlierRun([&] {
            Enter();
            EXPECT_EQ(Player().ClearStar(), (std::vector<int>{3, 3, 3}));
            Await([&] { return ServerValue("stage_state") == mine; }, "the merge on the server");
            AwaitUploads();
        });
    }
}

TEST_F(Progress, AFigureThatTheGameCannotHoldIsRefusedAndTheDeviceKeepsItsOwn) {
    // The server itself reads a balance past 32 bits as none, and says 0 at the login.
    const std::vector<std::pair<const char*, const char*>> figures{
        {"gem", "-5"}, {"item_1", "4294967296"}, {"item_2", "-5"}};
    EarlierRun([&] {
        Enter();
        Player().Start(Net_ST::I().OFF_Save({{"gem", "777"}, {"item_1", "7"}, {"item_2", "6"}}));
        AwaitUploads();
    });
    server.Kill();
    for (const auto& [key, figure] : figures) {
        RunSql(server, fmt::format("UPDATE private_values SET value = '{}' WHERE name = '{}'", figure, key));
    }
    server.Start();
    EarlierRun([&] {
        Enter();
        EXPECT_EQ(TextOf("Stars/Amount"), "777");
        EXPECT_EQ(std::tuple(Player().itemCount_hpHalf, Player().itemCount_doubleBall), std::tuple(7, 6));
        for (const auto& [key, figure] : figures) EXPECT_EQ(ServerValue(key), figure) << "nothing went up";
    });
    // Nor was the figure saved on the device.
    options.server.clear();
    Enter();
    EXPECT_EQ(TextOf("Stars/Amount"), "777");
    EXPECT_EQ(std::tuple(Player().itemCount_hpHalf, Player().itemCount_doubleBall), std::tuple(7, 6));
}

TEST_F(Progress, ARecordPastWhatTheGameHoldsIsRefusedAndTheDeviceKeepsItsOwn) {
    // Far more stages and kinds than the game has, which the merge would carry to the device and back up in every
    // upload; and figures past what a stage or a kind holds.
    std::vector<int> manyStages(10'000, 0);
    std::vector<int> manyKinds(10'000, 0);
    const std::vector<std::pair<const char*, std::string>> damaged{
        {"stage_state", Stages(std::move(manyStages), 0)},
        {"get_ball", ToJson(UserData_BallSkin{std::move(manyKinds)})},
    };
    const std::vector<std::pair<const char*, std::string>> pastAStage{
        {"stage_state", Stages({0, 0, 0, 9}, 0)},
        {"get_ball", Balls({-4, 0, 0, 10'000})},
    };
    for (const auto* records : {&damaged, &pastAStage}) {
        SCOPED_TRACE(records == &damaged ? "past the stages and kinds" : "past a stage or a kind");
        StartAfresh();
        EarlierRun([&] {
            Enter();
            Player().Start(Net_ST::I().OFF_Save({{"stage_state", Stages({3, 3, 3}, 9)}, {"get_ball", Balls({0, 1})}}));
            AwaitUploads();
        });
        server.Kill();
        for (const auto& [key, record] : *records) {
            RunSql(server, fmt::format("UPDATE private_values SET value = '{}' WHERE name = '{}'", record, key));
        }
        server.Start();
        EarlierRun([&] {
            Enter();
            EXPECT_EQ(Player().ClearStar(), (std::vector<int>{3, 3, 3}));
            EXPECT_EQ(Player().GetInvenBallCount(), 1);
            // What goes up after it still gets there.
            Player().Start(Net_ST::I().OFF_Save({{"death_stage", "3"}}));
            Await([&] { return ServerValue("death_stage") == "3"; }, "the upload after the records");
            AwaitUploads();
            for (const auto& [key, record] : *records)
                EXPECT_TRUE(ServerValue(key) == record) << key << ": nothing went up";
        });
    }
}

}  // namespace
}  // namespace zq::test
