// A player who plays stages and endless games, uses and buys items, and is killed at a random moment or finds the disk
// full for a while. Every restart must show what was saved at the end of some frame: the last one, or the one that was
// being saved when the process died. ZQ_PLAY_KILLS asks for a longer series.

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sys/wait.h>
#include <unistd.h>

#include "KilledPlayer.h"
#include "base/Numbers.h"
#include "base/Random.h"
#include "base/Text.h"
#include "device/Application.h"
#include "device/storage/Preferences.h"
#include "game/gameplay/UserData.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"
#include "game/player/StoredForms.h"
#include "support/ServerDatabase.h"

namespace zq::test {
namespace {

constexpr int kFortune = 100'000;

/// What a restart must bring back.
std::string Possessions() {
    const PlayerManager& player = *PlayerManager::Instance();
    const Net_ST& net = Net_ST::I();
    return fmt::format("stars {} items {} {} balls {} stages {} stage money {} endless turn {} snapshot {}",
                       net.INVEN_GEM, player.itemCount_hpHalf, player.itemCount_doubleBall, player.SkinGet(),
                       player.ClearStar(), player.GetClearInfo().starMoney, net.LOADTEXT("Classic"),
                       std::hash<std::string>()(net.LOADTEXT("classicUserData")));
}

/// One line for each commit that was begun: whether it was let through, and what it saved.
struct Journal {
    bool isPassed;
    std::string possessions;
};

std::vector<Journal> ReadJournal(const std::filesystem::path& file) {
    std::vector<Journal> entries;
    std::ifstream input(file);
    // A line that was cut short belongs to a commit that had not begun.
    for (std::string line; std::getline(input, line) && !input.eof();)
        entries.push_back({line.starts_with('+'), line.substr(1)});
    return entries;
}

class PlayKills : public KilledPlayer {
protected:
    void Enter(bool isOnline) {
        KilledPlayer::Enter(isOnline);
        game->Wait(1);
    }

    /// A tap, a shot or the back key, mostly where the game is played.
    void Act(Random& random) {
        Choose(random);
        game->Wait(random.Range(0, 3) * random.Range(0.0F, 1.5F));
        game->Step();
    }

    void Choose(Random& random) {
        const drive::View view = Look();
        if (view.HasPopup("ScriptPopupExit") || view.controls.empty()) return game->Back();
        const auto find = [&](std::string_view call) { return view.FindControl(call); };
        const int roll = random.Range(0, 100);
        if (view.scene == "MainScene" && view.popups.empty() && roll < 70) {
            const drive::View::Control* slot = nullptr;
            for (const auto& control : view.controls)
                if (Contains(control.path, "/Slot_")) slot = &control;
            const auto* classic = find("TempStageSelector.StageGo");
            if (const auto* chosen = roll < 40 && slot ? slot : classic) game->Tap(chosen->rect.Centre());
        } else if (const auto* start = find("ScriptPopupMultiRanking.GameStart"); start && roll < 80) {
            game->Tap(start->rect.Centre());
        } else if (view.scene.starts_with("GameScene") && roll < 55) {
            game->Down({random.Range(40.0F, 680.0F), 760});
            game->Move({random.Range(40.0F, 680.0F), random.Range(700.0F, 900.0F)});
            game->Up();
        } else if (roll < 93) {
            game->Tap(view.controls[random.Range(0, static_cast<int>(view.controls.size()))].rect.Centre());
        } else {
            game->Back();
        }
    }

    /// In a process of its own, which plays until it is killed, now and then while it starts; commits from
    /// `firstFailing` on, `failing` of them, find the disk full.
    void PlayUntilKilled(std::uint64_t seed, std::int64_t firstFailing, std::int64_t failing) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) try {
                Random random(seed);
                options.seed = random.Next();
                const bool isOnline = random.Range(0, 3) == 0;
                options.server = isOnline ? server.Address() : "";
                std::ofstream journal(folder / "journal", std::ios::app);
                // Until the player's data is loaded there is nothing to compare.
                Boot();
                device::Preferences::Current().SetCommitGate([&, commits = std::int64_t{0}]() mutable {
                    if (!Player().isAccountLoaded) return true;
                    const std::int64_t commit = commits++;
                    const bool isPassed = commit < firstFailing || commit >= firstFailing + failing;
                    // On the disk before the commit, which may be the last thing the process does.
                    journal << (isPassed ? "+" : "-") << Possessions() << '\n' << std::flush;
                    return isPassed;
                });
                std::optional<std::jthread> dying;
                if (random.Range(0, 4) == 0)
                    dying.emplace(KillAfter(std::chrono::microseconds(random.Range(0, 400'000))));
                Enter(isOnline);
                if (!dying) dying.emplace(KillAfter(std::chrono::microseconds(random.Range(0, 1'500'000))));
                for (;;) {
                    if (device::Application::ExitCode()) continue;
                    Act(random);
                }
            } catch (const std::exception& error) {
                fmt::print(stderr, "run {}: {}\n", seed, error.what());
                std::fflush(nullptr);
                _exit(EXIT_FAILURE);
            }
        const int status = AwaitChild(child, 120s, "run " + std::to_string(seed));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "in run " << seed;
    }

    /// The possessions that the data folder may hold after the last run.
    std::vector<std::string> Expected() const {
        const std::vector<Journal> journal = ReadJournal(folder / "journal");
        std::vector<std::string> expected;
        for (auto entry = journal.rbegin(); entry != journal.rend(); ++entry) {
            if (!entry->isPassed) continue;
            expected.push_back(entry->possessions);
            // The last commit that was let through may not have ended; the one before it certainly did.
            if (expected.size() == 2 || entry != journal.rbegin()) break;
        }
        return expected;
    }

    /// Begins the journal of the next run with what this one leaves.
    void Leave() {
        game->Step();
        std::ofstream(folder / "journal", std::ios::trunc) << "+" << Possessions() << '\n';
    }

    /// Starts again, finds what was saved, and goes on with the endless game where it was left.
    void Restart(std::vector<std::string> expected, std::uint64_t seed) {
        const bool isOnline = seed % 3 == 0;
        Enter(isOnline);
        if (isOnline) {
            // The server keeps the stars, and may have taken a duel's entry just before the kill: that is one action
            // more, which the data folder never heard of.
            const std::string stars = RunSql(server, "SELECT value FROM private_values WHERE name = 'gem'");
            for (std::size_t entry = 0, saved = expected.size(); entry < saved; ++entry) {
                const std::string& possessions = expected[entry];
                expected.push_back("stars " + stars + possessions.substr(possessions.find(" items")));
            }
        }
        EXPECT_THAT(expected, testing::Contains(Possessions())) << "after run " << seed;
        const int turn = TryParseInt(Net_ST::I().LOADTEXT("Classic")).value_or(0);
        const std::string stored = Net_ST::I().LOADTEXT("classicUserData");
        Tap("TempStageSelector.StageGo");
        Await([this] { return Look().scene.starts_with("GameScene"); }, "the endless game");
        game->Wait(1);
        ASSERT_EQ(BlockManager::Instance()->NowMode(), BlockManager::GameMode::CLASSIC);
        // A snapshot taken before the first turn ended holds no board, and a new game begins.
        const std::optional<UserData> snapshot = FromJson<UserData>(stored);
        if (snapshot && snapshot->BlockHpArray.size() == UserData::kCells) {
            EXPECT_EQ(BlockManager::Instance()->Turn, turn) << stored;
        }
        Leave();
    }
};

TEST_F(PlayKills, LeaveEveryStageStarAndItemAsOneFrameSavedIt) {
    Serve(kFortune);
    EarlierRun([&] {
        Enter(true);
        Leave();
    });

    const char* asked = std::getenv("ZQ_PLAY_KILLS");
    for (int run = 0; run < (asked ? ParseInt(asked) : 8) && !HasFailure(); ++run) {
        // Every other run finds the disk full after a while, for one commit, some or until it dies.
        Random random(1000 + run);
        constexpr std::int64_t kSpans[] = {1, 4, 60, INT32_MAX};
        const bool isDiskFilling = run % 2 == 1;
        PlayUntilKilled(run, isDiskFilling ? random.Range(0, 300) : INT32_MAX, kSpans[random.Range(0, 4)]);
        const std::vector<std::string> expected = Expected();
        ASSERT_FALSE(expected.empty());
        EarlierRun([&] { Restart(expected, run); });
    }
}

}  // namespace
}  // namespace zq::test
