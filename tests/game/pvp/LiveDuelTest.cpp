#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/scene/Scenes.h"
#include "engine/ui/tweens/Tween.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/frame/STD.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/pvp/Duel.h"
#include "game/pvp/PVP_System.h"
#include "game/pvp/PVP_SystemSupport.h"
#include "game/pvp/hud/MinimapBlock.h"
#include "game/pvp/hud/PVP_UserInfo.h"
#include "pvp/DuelTest.h"
#include "support/ServerDatabase.h"

namespace zq::test {
namespace {

class LiveDuel : public DuelTest {
protected:
    void Begin(std::string_view values = "{}", std::string_view rules = kBegunAtOnce) {
        // The game's clock is rushed past the server's, so its relays of once a second come faster than that.
        server.Patch("rules.json", R"({"relay_burst": 100000, "relays_per_second": 100000})");
        StartServer(values, rules);
        LogIn();
        Search();
    }

    void BeginPlay(std::string_view values = "{}", std::string_view rules = kBegunAtOnce) {
        Begin(values, rules);
        Pair();
        AwaitPlay();
    }

    /// While the rival keeps saying that it is there.
    void PlayUntil(const std::function<bool()>& condition) {
        for (int second = 0; second < 100 && !condition(); ++second) {
            Say("C");
            Rush(1);
        }
        ASSERT_TRUE(condition());
    }

    static PVP_UserInfo& Own() { return *PVP_System::Instance()->user1; }

    /// The rival says once that it is there, and then `fallSilent`. The player's client counts it as gone.
    void WinOverASilentRival(const std::function<void()>& fallSilent) {
        Rush(8);
        Say("C");
        fallSilent();
        Rush(8);
        EXPECT_TRUE(PVP_System::Instance()->GameStarted());
        Rush(2.5);
        EXPECT_EQ(AwaitResult(), "Victory");
        GoHome();
        EXPECT_EQ(Stars(), kStars - kBet + kReward);
    }

    static int ShownMinimapCells() {
        const auto isShown = [](const Ref<MinimapBlock>& cell) { return cell->Get<Sprite>()->Alpha() > 0; };
        return static_cast<int>(std::ranges::count_if(SceneObject::FindAll<MinimapBlock>(), isShown));
    }
};

TEST_F(LiveDuel, AShotIsRelayedWholeBeforeItsEndAndTheServerSettlesTheWin) {
    Begin();
    Pair();
    AwaitPopup("PVP_PopupMatchingInfo");
    EXPECT_EQ(TextOf("Rival/Nick"), "Bob");
    EXPECT_FALSE(Look().FindControl("Accept"));
    Duel::Support().waitingDestroyedBlockMessage = {{5, 5}};
    AwaitPlay();
    const int blocks = BlockManager::Instance()->allBlockCount;
    EXPECT_EQ(Heard().at(0), fmt::format("M|{}", BlockManager::Instance()->nowMap.index));
    EXPECT_EQ(ShownMinimapCells(), blocks);

    Shoot();
    PlayUntil([] { return Own().turnEnd; });
    const int left = Own().currentBlockCount;
    ASSERT_LT(left, blocks);

    // Told back what it has told, the minimap must come to show the player's own board.
    std::string lastCount;
    for (const std::string& payload : std::vector(Heard())) {
        if (payload == "End") break;
        if (payload.starts_with("S|")) lastCount = payload;
        if (payload.starts_with("D|")) Say(payload);
    }
    Rush(1);
    EXPECT_EQ(lastCount, fmt::format("S|{}", left));
    EXPECT_EQ(ShownMinimapCells(), left);
    EXPECT_THAT(Heard(), testing::IsSupersetOf({"End", "B|0", "C"}));
    EXPECT_EQ(Stars(), kStars - kBet);

    Say(fmt::format("S|{}", left + 1));
    Say("End");
    rival->Ask("pvp||end|lost|");
    EXPECT_EQ(AwaitResult(), "Victory");
    ExpectEveryLabelFits();
    EXPECT_EQ(TextOf("Rating/Points"), "1216");
    EXPECT_EQ(TextOf("Rating/Change"), "+ 16");
    EXPECT_EQ(OnServer("gem|pvp_win|pvp_lost"), fmt::format("{}|1|0", kStars - kBet + kReward));
}

TEST_F(LiveDuel, BothSidesShowNoBallsLeftWhenTheLastShotEndsTheMatch) {
    BeginPlay();
    Say("B|3");
    Rush(0.5);
    EXPECT_EQ(TextOf("Rival/Balls"), "Balls left: 3");
    Say("End");
    Shoot();
    PlayUntil([] { return PVP_System::Instance()->IsGameOvered(); });
    EXPECT_EQ(TextOf("Me/Balls"), "Balls left: 0");
    EXPECT_EQ(TextOf("Rival/Balls"), "Balls left: 0");
    rival->Ask("pvp||end|lost|");
    EXPECT_EQ(AwaitResult(), "Victory");
}

TEST_F(LiveDuel, NonsenseChangesNothingAndTheClockEndsItInADraw) {
    BeginPlay(R"({"TimeLimit": 6})");
    const int cells = ShownMinimapCells();
    for (const char* payload : {"D|-1,3,11,3,2,-2147483648,2,99,4", "E|77", "M|-1", "M|9999", "Hello|there", ""})
        Say(payload);
    EXPECT_THAT(errors.Take(), testing::IsEmpty());
    for (const char* payload : {"S|many", "B|", "D|x,y", "E|"}) Say(payload);
    EXPECT_EQ(errors.Take().size(), 4);
    EXPECT_EQ(ShownMinimapCells(), cells);

    Duel::Record().m_ME_score.clear();
    // As the rival's client does when its time is over.
    Say(fmt::format("S|{}|final", BlockManager::Instance()->allBlockCount));
    rival->Ask("pvp||end|draw|");
    Rush(6);
    EXPECT_EQ(AwaitResult(), "Draw");
    EXPECT_FALSE(Look().FindLabel("Rating/Change"));
    EXPECT_EQ(OnServer("gem|pvp_draw"), fmt::format("{}|1", kStars));
}

TEST_F(LiveDuel, AnOpponentWhoNeverTellsItsCountAtTimeOverLosesAsASilentOneDoes) {
    BeginPlay(R"({"TimeLimit": 3})", R"({"duel_opening_seconds": 0, "duel_silence_seconds": 1})");
    Say(fmt::format("S|{}", BlockManager::Instance()->allBlockCount - 1));
    RushUntil([] { return PVP_System::Instance()->IsGameOvered(); }, "the time over");
    EXPECT_THAT(Heard(), testing::Contains(fmt::format("S|{}|final", Own().currentBlockCount)));
    EXPECT_EQ(AwaitResult(), "Victory") << "though it had the fewer blocks left when it was last heard";
    EXPECT_EQ(OnServer("pvp_win"), "1");
}

TEST_F(LiveDuel, EmoticonsCoolDownAndTheBackKeySurrenders) {
    BeginPlay();
    Tap("EmoticonButton");
    game->Wait(0.3);
    Tap("Sheet/3");
    game->Wait(0.3);
    EXPECT_FALSE(Look().FindControl("EmoticonButton"));
    Say("E|9");
    Rush(5);
    EXPECT_TRUE(Look().FindControl("EmoticonButton"));

    game->Back();
    AwaitPopup("ScriptPopupSurrender");
    game->Back();
    AwaitNoPopup("ScriptPopupSurrender");
    game->Back();
    AwaitPopup("ScriptPopupSurrender");
    Tap("ScriptPopupSurrender.Surrender");
    rival->Ask("pvp||end|win|");
    EXPECT_EQ(AwaitResult(), "Defeat");
    EXPECT_THAT(Heard(), testing::IsSupersetOf({"E|3", "Surrender"}));
    EXPECT_EQ(TextOf("Rating/Change"), "- 16");
    EXPECT_EQ(OnServer("gem|pvp_lost"), fmt::format("{}|1", kStars - kBet));
}

TEST_F(LiveDuel, AnOpponentWhoFallsSilentLosesThoughItStaysConnected) {
    BeginPlay("{}", R"({"duel_opening_seconds": 0, "duel_silence_seconds": 1})");
    WinOverASilentRival([&] {
        // Its connection is kept alive, but nothing that it says is a move.
        rival->SendBytes(wire::Frame(wire::kHeartbeat));
        Say("E|3");
    });
    EXPECT_EQ(OnServer("pvp_win"), "1");
    ExpectReadyForAnotherDuel();
}

TEST_F(LiveDuel, AnOpponentWhoFallsSilentAndIsGoneLoses) {
    BeginPlay();
    WinOverASilentRival([&] { rival.reset(); });
    rival.emplace(server.Port()).LogInAs("Bob");
    ExpectReadyForAnotherDuel();
}

TEST_F(LiveDuel, AnAnimationThatEndsDuringTheOpeningFadeStillClosesItsPopup) {
    Begin();
    for (const char* popup : {"Prefabs/Duel/MatchInfo", "Prefabs/Duel/Loading"}) {
        LoadTemplate(popup)->Child("Shadow")->Get<TweenAlpha>()->duration = 8;
    }
    Pair();
    AwaitPlay();
}

TEST_F(LiveDuel, AResultBeforePlayCallsTheMatchOff) {
    Begin("{}", "{}");
    Pair();
    rival->Ask("pvp||end|lost|");
    AwaitNoPopup("PVP_PopupMatchingInfo");
    AwaitScene("MainScene");
    AwaitReady();
    EXPECT_EQ(Stars(), kStars);

    Search();
    Pair();
    RushUntil([&] { return Look().HasPopup("PopupMatchLoading"); }, "the loading popup");
    rival->Ask("pvp||end|win|");
    AwaitScene("MainScene");
    AwaitReady();
    EXPECT_FALSE(PVP_System::Instance()->GameStarted());
    EXPECT_EQ(OnServer("gem|elo_point"), fmt::format("{}|", kStars));
    ExpectReadyForAnotherDuel();
}

TEST_F(LiveDuel, ACancelledMatchAndOneWithoutAMapRepayTheBetOnce) {
    BeginPlay();
    rival->Ask("pvp||end|cancel|");
    AwaitScene("MainScene");
    AwaitReady();
    NetSender(Duel::Support().Endpoint()).Tell(MSG_TYPE::PVP_MSG, "msg|result|cancle|1200,1200");
    game->Wait(0.1);
    AwaitReady();
    EXPECT_EQ(OnServer("gem"), std::to_string(kStars));

    // With the older maps the rival is to pick, and picks none that exists.
    Search();
    Pair("kr,-5,0,m");
    Say("M|9999");
    RushUntil([] { return Stars() == kStars; }, "the refund");
    AwaitReady();
    ExpectReadyForAnotherDuel();
}

TEST_F(LiveDuel, ALostConnectionLeadsHomeAndALateVerdictIsStillSettled) {
    BeginPlay();
    game->SetNetwork(false);
    AwaitPopup("ScriptPopupOk");
    Tap("Ok");
    AwaitScene("MainScene");
    AwaitReady();
    EXPECT_FALSE(Duel::IsInBattle());

    rival->Ask("pvp||end|draw|");
    game->SetNetwork(true);
    Await([] { return Stars() == kStars; }, "the verdict", 100);
    ExpectReadyForAnotherDuel();
}

TEST_F(LiveDuel, TheMatchOutlastsARestartOfTheServer) {
    BeginPlay();
    server.Restart();
    rival.emplace(server.Port()).LogInAs("Bob", true);
    // As the client that gives up does.
    rival->Ask("pvp||end|lost|");
    Say("Surrender");
    EXPECT_EQ(AwaitResult(), "Victory");
    EXPECT_EQ(OnServer("gem|pvp_win"), fmt::format("{}|1", kStars - kBet + kReward));
}

TEST_F(LiveDuel, AServerThatNeverAnswersTheResultDoesNotHoldThePlayer) {
    BeginPlay(R"({"TimeLimit": 3})");
    server.Kill();
    RushUntil([&] { return Look().HasPopup("ScriptPopupOk"); }, "the notice");
    AwaitPopup("ScriptPopupOk");
    Tap("Ok");
    AwaitScene("MainScene");

    server.Start();
    Await([] { return Stars() == kStars; }, "the verdict", 200);
}

/// Two real clients, each in a process of its own.
class TwoClients : public LiveDuel {
protected:
    /// Each logs in, starts the search and goes on with `play`, which is told whether it is the first of the two.
    void Both(const std::function<void(bool)>& play, int timeLimit = 90, std::string_view rules = kBegunAtOnce) {
        StartServer(fmt::format(R"({{"matching_AI": 100, "TimeLimit": {}}})", timeLimit), rules);
        const auto run = [&](const std::string& nick, bool isFirst) {
            options.dataFolder = folder / nick;
            LogIn(nick);
            Search();
            play(isFirst);
        };
        const auto awaitOther = StartRun([&] { run("Bob", false); });
        run("Ann", true);
        awaitOther();
    }

    void AwaitStart() {
        Await([] { return PVP_System::Instance()->GameStarted(); }, "the start of play", 100);
    }
};

TEST_F(TwoClients, AgreeOnAWinAndThenOnASurrender) {
    Both([&](bool isBetter) {
        AwaitStart();
        Shoot();
        if (!isBetter) Tap("ReturnButton.DoYourJob");
        EXPECT_EQ(AwaitResult(), isBetter ? "Victory" : "Defeat");
        EXPECT_EQ(TextOf("Rating/Points"), isBetter ? "1216" : "1184");
        EXPECT_EQ(Stars(), kStars - kBet + (isBetter ? kReward : 0));

        Tap("PVP_ScriptPopupResult.ContinueMatching");
        AwaitStart();
        if (isBetter) {
            game->Wait(1);
            Tap("PVP_SystemUI.ClickSurrenderButton");
            AwaitPopup("ScriptPopupSurrender");
            Tap("ScriptPopupSurrender.Surrender");
        }
        EXPECT_EQ(AwaitResult(), isBetter ? "Defeat" : "Victory");
        EXPECT_EQ(OnServer("gem|pvp_win|pvp_lost"), fmt::format("{}|1|1", kStars - 2 * kBet + kReward));
    });
}

TEST_F(TwoClients, AgreeOnADrawWhenTheClockRunsOut) {
    Both(
        [&](bool) {
            AwaitStart();
            EXPECT_EQ(AwaitResult(), "Draw");
            EXPECT_EQ(TextOf("Rating/Points"), "1200");
            EXPECT_EQ(OnServer("gem|pvp_draw"), fmt::format("{}|1", kStars));
        },
        3);
}

TEST_F(TwoClients, DecideOnTheSameCountsThoughTheyChangeInTheLastSecond) {
    constexpr int kTimeLimit = 4;
    Both(
        [&](bool isBetter) {
            AwaitStart();
            // Blocks that break: a first change after a quiet second is told at once, the next one a second later,
            // which is after the time is over.
            game->Wait(kTimeLimit - 0.9);
            Own().currentBlockCount -= 1;
            game->Wait(0.4);
            Own().currentBlockCount -= isBetter ? 2 : 1;
            EXPECT_EQ(AwaitResult(), isBetter ? "Victory" : "Defeat");
            EXPECT_EQ(OnServer("pvp_win|pvp_lost"), isBetter ? "1|0" : "0|1");
        },
        kTimeLimit);
}

TEST_F(TwoClients, BothGetTheBetBackWhenOneCancels) {
    Both([&](bool cancels) {
        Await([] { return Stars() == kStars - kBet; }, "the bet", 100);
        if (cancels) {
            AwaitStart();
            Duel::Support().Endpoint().PVP_Result(PVP_RESULT::cancel);
        }
        Await([] { return Stars() == kStars; }, "the refund", 100);
        AwaitScene("MainScene");
        AwaitReady();
        EXPECT_EQ(OnServer("gem"), std::to_string(kStars));
    });
}

TEST_F(TwoClients, TheOneWhoseConnectionDropsLoses) {
    Both([&](bool drops) {
        AwaitStart();
        if (!drops) {
            EXPECT_EQ(AwaitResult(), "Victory");
            EXPECT_EQ(OnServer("gem|pvp_win"), fmt::format("{}|1", kStars - kBet + kReward));
            return;
        }
        game->SetNetwork(false);
        AwaitPopup("ScriptPopupOk");
        Tap("Ok");
        AwaitScene("MainScene");
        EXPECT_EQ(Stars(), kStars - kBet);
    });
}

TEST_F(TwoClients, ASideThatLoadsFarSlowerIsNotLostToTheOthersEarlyClaim) {
    constexpr int kTimeLimit = 30;
    // The late side waits for the other's claim however long a loaded machine takes to make it, so its loading is
    // allowed all that time; the server's own tests show where the allowance ends.
    constexpr std::string_view kLoadingAllowed = R"({"duel_opening_seconds": 0, "duel_loading_seconds": 600})";
    Both(
        [&](bool) {
            Await(Duel::IsInBattle, "the match", 100);
            Await([] { return Stars() == kStars - kBet; }, "the bet", 100);
            // The side that picks no map can load late; the other needs the map first.
            const bool loadsLate = Net_ST::GetHash(STD::I().m_myNick) < Net_ST::GetHash(Duel::Record().m_ENEMY_nick);
            if (loadsLate) {
                // Its board loads only once the other side's client has counted it as gone and claimed the win.
                const auto claimed = [&] {
                    return RunSql(server,
                                  "SELECT (SELECT count(*) FROM duel_claims) + "
                                  "(SELECT count(*) FROM duel_sides WHERE decided = 1)") != "0";
                };
                const auto paired = std::chrono::steady_clock::now();
                while (!claimed() && std::chrono::steady_clock::now() - paired < std::chrono::seconds(100)) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
                ASSERT_TRUE(claimed()) << "the other side never claimed the win";
            }
            AwaitStart();
            // The late side plays on, hears nothing more from the other, whose match is over, and reports its own
            // result at the latest when its time is over: the two results differ, so the match is called off and nobody
            // loses.
            Await([] { return Stars() == kStars; }, "the refund", 100);
            EXPECT_EQ(OnServer("gem|pvp_win|pvp_lost"), fmt::format("{}||", kStars));
        },
        kTimeLimit, kLoadingAllowed);
}

}  // namespace
}  // namespace zq::test
