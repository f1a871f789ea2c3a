// The e-mail registration reward, with the game stopped dead at each moment of its payment: before the grant, after
// it, after the server took it, after the server deleted the mail. A restart must find it paid exactly once.

#include <cstdlib>
#include <filesystem>
#include <functional>

#include <unistd.h>

#include "KilledPlayer.h"
#include "base/Numbers.h"
#include "game/frame/main/SceneMain.h"
#include "game/net/Net_ST.h"
#include "support/ServerDatabase.h"

namespace zq::test {
namespace {

namespace fs = std::filesystem;

constexpr int kFortune = 1000;
constexpr int kRewardStars = 500;
constexpr int kRewardItems = 3;

class EmailRewardKills : public KilledPlayer {
protected:
    EmailRewardKills() { options.edition = "velloran"; }

    /// What the server holds of a private value of the one account.
    std::string ServerValue(std::string_view key) const {
        return RunSql(server, fmt::format("SELECT value FROM private_values WHERE name = '{}'", key));
    }

    int RegistrationMails() const {
        return ParseInt(RunSql(server, "SELECT count(*) FROM mails WHERE title = 'mail_regist'"));
    }

    static bool IsUploaded() { return Net_ST::I().IsLoggedIn() && Net_ST::I().LOADTEXT("PRIVATE_UP_LIST").empty(); }

    static bool IsReady() {
        const Ref<SceneMain> scene = SceneObject::FindFirst<SceneMain>();
        return scene && scene->m_UI_SATATE == SceneMain::UI_STATE::READY_TOUCH && Player().isAccountLoaded;
    }

    /// Both folders as they were saved, the device's and the server's.
    void Restore(const fs::path& device, const fs::path& database) {
        server.Kill();
        fs::remove_all(options.dataFolder);
        fs::copy(device, options.dataFolder, fs::copy_options::recursive);
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const fs::path saved = database.string() + suffix;
            const fs::path live = server.DatabaseFile().string() + suffix;
            fs::remove(live);
            if (fs::exists(saved)) fs::copy_file(saved, live);
        }
        server.Start();
    }

    void Save(const fs::path& device, const fs::path& database) {
        server.Kill();
        fs::copy(options.dataFolder, device, fs::copy_options::recursive);
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const fs::path live = server.DatabaseFile().string() + suffix;
            if (fs::exists(live)) fs::copy_file(live, database.string() + suffix);
        }
        server.Start();
    }
};

TEST_F(EmailRewardKills, TheRewardIsPaidOnceWhateverMomentTheGameIsStoppedAt) {
    Serve(kFortune);
    // An account whose items the server holds, with a confirmed address whose reward waits in the mailbox.
    EarlierRun([&] {
        Enter(true);
        Player().SaveInvenItem();
        Await(IsUploaded, "the items");
    });
    const int items = ParseInt(ServerValue("item_1"));
    RunSql(server,
           "INSERT INTO mails (account, sent, sender_id, sender_nick, title, text, goods, links) "
           "SELECT id, 1799064000, '', 'Zanquorim', 'mail_regist', 'text', '', '' FROM accounts");
    const TemporaryFolder saved;
    const fs::path device = saved.Path() / "device";
    const fs::path database = saved.Path() / "server.db";
    Save(device, database);

    const std::vector<std::pair<const char*, std::function<bool()>>> moments{
        {"the mail is found", [&] { return Look().HasPopup("ScriptPopupEmailReward"); }},
        {"the reward is granted", [&] { return Player().itemCount_hpHalf == items + kRewardItems; }},
        {"the server holds the stars", [&] { return ServerValue("gem") == std::to_string(kFortune + kRewardStars); }},
        {"the mail is deleted", [&] { return RegistrationMails() == 0; }},
        {"the upload is confirmed", [&] { return RegistrationMails() == 0 && IsUploaded(); }},
    };
    for (const auto& [moment, hasCome] : moments) {
        SCOPED_TRACE(moment);
        Restore(device, database);
        EarlierRun([&] {
            options.server = server.Address();
            Launch();
            AwaitScene("MainScene");
            Tap("MainBGUI.EnterToMain");
            Await(hasCome, moment);
            // As a kill: nothing more is written, and the server sees the line drop.
            _exit(EXIT_SUCCESS);
        });
        // Two launches after it, each of which enters the main scene twice.
        for (int launch = 0; launch < 2; ++launch) {
            EarlierRun([&] {
                for (int entry = 0; entry < 2; ++entry) {
                    if (entry == 0) {
                        Enter(true);
                    } else {
                        game->LoadScene("MainScene");
                    }
                    Await([&] { return IsReady() && IsUploaded() && RegistrationMails() == 0; }, "the payment");
                    game->Wait(1);
                    EXPECT_EQ(Net_ST::I().INVEN_GEM, kFortune + kRewardStars);
                    EXPECT_EQ(Player().itemCount_hpHalf, items + kRewardItems);
                    EXPECT_EQ(Player().itemCount_doubleBall, items + kRewardItems);
                }
                EXPECT_EQ(ServerValue("gem"), std::to_string(kFortune + kRewardStars));
                EXPECT_EQ(ServerValue("item_1"), std::to_string(items + kRewardItems));
                EXPECT_EQ(ServerValue("item_2"), std::to_string(items + kRewardItems));
            });
        }
    }
}

}  // namespace
}  // namespace zq::test
