/*
 * Plays duels against the computer opponent and checks how they are decided, paid, reported and
 * called off. The fixture's set-up stops at the offer of a match, and Accept takes a test from
 * there into play. Both sides are held by the one PVP_System, user1 for the player and user2 for
 * the AI, so a test can write block counts and turnEnd directly instead of playing a match out.
 * After a result, ContinueMatching leads to the next offer, and the stars carry over.
 */
#include "game/gameplay/balls/BallManager.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/gameplay/tables/MapDataManager.h"
#include "game/net/reports/TrackingDataReport.h"
#include "game/pvp/Duel.h"
#include "game/pvp/PVP_System.h"
#include "game/pvp/PVP_SystemSupport.h"
#include "game/pvp/hud/PVP_UserInfo.h"
#include "game/screens/PopupParent.h"
#include "game/screens/items/ItemSlot.h"
#include "pvp/DuelTest.h"
#include "support/ServerDatabase.h"

namespace zq::test {
namespace {

class AiDuel : public DuelTest {
protected:
    void SetUp() override {
        StartServer(R"({"matching_AI": 1, "TimeLimit": 200})");
        LogIn();
        Search();
        AwaitOffer();
    }

    void AwaitOffer() {
        AwaitPopup("PVP_PopupMatchingInfo");
        EXPECT_EQ(TextOf("Rival/Nick"), "AI");
    }

    void Accept() {
        Tap("Accept");
        AwaitPlay();
    }

    static PVP_UserInfo& Ai() { return *PVP_System::Instance()->user2; }
};

TEST_F(AiDuel, TheAiBreaksItsShareAndEachResultSettles) {
    // Leaving an offer leads back to the search, which brings another one. The bet is taken only
    // on acceptance, so the stars still stand at 100.
    game->Back();
    AwaitPopup("PVP_PopupMatching");
    AwaitOffer();
    EXPECT_EQ(Stars(), kStars);

    int stars = kStars;
    // The lead is how many fewer blocks the player has left than the AI. The stars run 100, 90,
    // 110 over the victory, 100, 110 over the draw, and 100, 100 over the defeat, where nothing is
    // paid.
    for (const auto& [lead, headline, payment] :
         {std::tuple(1, "Victory", kReward), {0, "Draw", kBet}, {-1, "Defeat", 0}}) {
        Accept();
        EXPECT_EQ(Stars(), stars -= kBet);
        const int blocks = BlockManager::Instance()->allBlockCount;
        Await([] { return Ai().turnEnd; }, "the AI's last block", 100);
        EXPECT_EQ(blocks - Ai().currentBlockCount, Duel::Support().PatternChain.TargetBlocks(blocks));

        PVP_UserInfo& own = *PVP_System::Instance()->user1;
        // The count has to be in place before turnEnd is set: the AI is already done, so that flag
        // ends the match and the counts decide it.
        own.currentBlockCount = Ai().currentBlockCount - lead;
        own.turnEnd = true;
        EXPECT_EQ(AwaitResult(), headline);
        EXPECT_EQ(OnServer("gem"), std::to_string(stars += payment));

        Tap("PVP_ScriptPopupResult.ContinueMatching");
        AwaitOffer();
    }
    EXPECT_EQ(OnServer("pvp_win"), "");
}

TEST_F(AiDuel, EveryDuelAfterTheFirstIsReportedAsAReturn) {
    for (int duel = 1; duel <= 2; ++duel) {
        Accept();
        EXPECT_EQ(TrackingDataReport::PvpPlayCount.Get(), duel);
        PVP_System::Instance()->user1->turnEnd = Ai().turnEnd = true;
        AwaitResult();
        Tap("PVP_ScriptPopupResult.ContinueMatching");
        AwaitOffer();
    }
    // Two duels must leave a count of 1, because the first is not reported. The database is
    // polled, as the report may arrive after the next offer is already up.
    const auto reports = [&] {
        return RunSql(server, "SELECT reports FROM counters WHERE name = '2회이상_대전_모드_진입'");
    };
    Await([&] { return reports() == "1"; }, "the report of the second duel");
}

TEST_F(AiDuel, PushesOfACrossedMatchDoNotTouchIt) {
    Accept();
    // Handed straight to the endpoint as if the server had pushed them: a pairing with Bob, a
    // block count of 0, the end of a turn and a cancellation. None may alter a duel against the
    // AI.
    for (const char* push :
         {"msg|match|bob|1200|Bob|kr,1,0,m", "msg|text|S|0", "msg|text|End", "msg|result|cancle|1,1"}) {
        NetSender(Duel::Support().Endpoint()).Tell(MSG_TYPE::PVP_MSG, push);
    }
    game->Wait(1);
    EXPECT_TRUE(PVP_System::Instance()->GameStarted() && Duel::IsInBattle());
    EXPECT_EQ(Ai().Score(), 0);
    EXPECT_FALSE(Ai().turnEnd);
}

TEST_F(AiDuel, OnlyOneLongAbsenceLosesItAndStopsIt) {
    Accept();
    const auto stayAway = [&](double seconds) {
        game->Background();
        game->Wait(seconds);
        game->Foreground();
    };
    // Two absences of 9 make 18 in all, well beyond the single 10.1 that loses below, so this
    // fails if absences are ever added up.
    stayAway(9);
    game->Wait(2);
    stayAway(9);
    EXPECT_TRUE(PVP_System::Instance()->GameStarted());

    stayAway(10.1);
    EXPECT_TRUE(PVP_System::Instance()->IsGameOvered());
    EXPECT_EQ(AwaitResult(), "Defeat");
    EXPECT_EQ(Stars(), kStars - kBet);
}

TEST_F(AiDuel, AnAbsenceAfterTheShotLosesNothing) {
    Accept();
    PVP_UserInfo& own = *PVP_System::Instance()->user1;
    own.currentBlockCount = 0;
    // The turn is over before the player leaves, so 10.5 away, enough to lose a duel still being
    // played, costs nothing.
    own.turnEnd = true;
    game->Background();
    game->Wait(10.5);
    game->Foreground();
    EXPECT_EQ(AwaitResult(), "Victory");
}

TEST_F(AiDuel, ABoardThatCannotBeBuiltRepaysTheBet) {
    // Emptying the map table leaves no board to build. The button is tapped directly because
    // Accept would wait for a start of play that never comes. The maps are put back before the
    // second search, which must lead to a playable duel.
    const auto maps = std::exchange(MapDataManager::Instance()->pvpDataMaps, {});
    Tap("Accept");
    EXPECT_EQ(Stars(), kStars - kBet);
    Await([] { return Stars() == kStars; }, "the refund");
    AwaitReady();
    EXPECT_EQ(OnServer("gem"), std::to_string(kStars));

    MapDataManager::Instance()->pvpDataMaps = maps;
    Search();
    AwaitOffer();
    Accept();
}

TEST_F(AiDuel, TheBallCountReadsNoneOnceTheShotIsOverAlsoWhenThatEndsTheMatch) {
    for (const bool aiFirst : {false, true}) {
        Accept();
        EXPECT_NE(TextOf("Me/Balls"), "Balls left: 0");
        // In the second round the AI is finished first, so the end of the player's shot also ends
        // the match.
        if (aiFirst) Await([] { return Ai().turnEnd; }, "the AI's last block", 100);
        Shoot();
        RushUntil([] { return PVP_System::Instance()->user1->turnEnd; }, "the end of the shot");
        EXPECT_EQ(TextOf("Me/Balls"), "Balls left: 0") << (aiFirst ? "the shot ended the match" : "the AI plays on");
        AwaitResult();
        Tap("PVP_ScriptPopupResult.ContinueMatching");
        AwaitOffer();
    }
}

TEST_F(AiDuel, NeitherUndoNorRestartBuysASecondShot) {
    Accept();
    Shoot();
    game->Wait(0.5);
    const Ref<PopupParent> host = SceneObject::FindFirst<PopupParent>();
    const int stars = Stars();
    Ref<ItemSlot> undo;
    for (const Ref<ItemSlot>& slot : SceneObject::Find("UI")->GetAllBelow<ItemSlot>(SceneObject::Inactive::Include)) {
        if (slot->Object().Name() == "Undo") undo = slot;
    }
    // The item and the restart callback are invoked directly, so the refusal has to come from the
    // game logic and not from a hidden button. The search includes inactive objects for the same
    // reason.
    undo->DoYourJob();
    EXPECT_EQ(Stars(), stars);

    host->CallBack("재시작");
    EXPECT_EQ(BallManager::Instance()->GameState(), TurnState::SHOOT);
}

}  // namespace
}  // namespace zq::test
