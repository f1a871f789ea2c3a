/*
 * Exercises the player's scores, item prices, stage stars and balls, and how they are stored and
 * restored. The tests work on the game's singletons through the fixture's short accessors. Account
 * values come back through Load, which lays a test's own values over the defaults, while saved
 * games are written as JSON under their storage key and read by Load_userData. Scores and
 * continues depend on the current mode, so tests that touch them choose it with Play.
 */
#include "game/gameplay/tables/BallDataManager.h"
#include "game/net/Net_ST.h"
#include "game/player/DataManager.h"
#include "game/player/PlayerManager.h"
#include "harness/GameTest.h"

namespace zq::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using GameMode = BlockManager::GameMode;

class Player : public GameTest {
protected:
    static PlayerManager& Me() { return *PlayerManager::Instance(); }
    static DataManager& Data() { return *DataManager::Instance(); }
    static void Play(GameMode mode) { BlockManager::Instance()->SetNowMode(mode); }

    void BootWithBalls() {
        Boot();
        auto& table = BallDataManager::Instance()->data;
        table.resize(GlobalDefines::g_BallKindCount);
        // Only kinds 2 and 5 get a shootNum of their own, and the higher kind the lower number, so
        // sorting by shootNum can't be mistaken for sorting by kind.
        table.at(2).shootNum = 9;
        table.at(5).shootNum = 1;
    }

    /// As the main scene does; `stored` stands in for what the device lacks.
    static void Load(const PrivateValues& stored = {}) {
        PrivateValues defaults = PlayerManager::AccountDefaults();
        for (const auto& [key, value] : stored) defaults[key] = value;
        // Tests read the values straight after Load without stepping the game, so the routine has
        // to finish inside Start.
        Me().Start(Net_ST::I().OFF_Load(defaults, [](const PrivateValues& values) { Me().ApplyAccount(values); }));
    }

    static void Clear(int stage) {
        // StageClear is given no stage; it takes the one in nowMap, which must be set first.
        BlockManager::Instance()->nowMap.index = stage;
        Me().StageClear();
    }

    static std::string Snapshot(int score, int continues, std::size_t cells = UserData::kCells) {
        // A count other than kCells yields a snapshot that is valid JSON but has boards of the
        // wrong size.
        const std::vector<int> board(cells);
        return ToJson(UserData{board, board, board, 0, {}, 0, -12.5F, false, {}, continues, 4, true, score});
    }
};

TEST_F(Player, TheComboGrowsWithinATurnAndTheUndoTakesBackThatTurnOnly) {
    Boot();
    Play(GameMode::CLASSIC);
    Me().ScoreAdd();
    Me().NextTurn();
    // Nothing has been scored since NextTurn, so this undo must leave the 10 of the turn before.
    Me().Score_Undo();
    for (const int points : {10, 20, 30}) EXPECT_EQ(Me().ScoreAdd(), points);
    // Takes back 10 + 20 + 30 and leaves 10. The combo starts over as well: the next ScoreAdd is
    // worth 10 and brings classicScore to the 20 checked at the end.
    Me().Score_Undo();
    EXPECT_EQ(Me().classicScore, 10);

    Me().ScoreAdd();
    Play(GameMode::STAGE);
    Me().GameStart();
    EXPECT_EQ(Me().ScoreAdd(), 10);
    Me().GameOver();
    EXPECT_EQ(Me().stageScore, 0);
    EXPECT_EQ(Me().classicScore, 20);
}

TEST_F(Player, AnItemCostsMoreWithEachUseInOneGame) {
    Boot();
    for (const int index : {1, 1, 4, -1}) Me().UseItem(index);
    // Index 1 of UseItem is kind 2 here, and its two uses raise the price from 80 to 240. Indexes
    // 4 and -1 change none of the prices below, yet all four calls count in itemUseAchieve.
    EXPECT_EQ(Me().GetItemPrice(2), 240);
    for (const int kind : {0, 1, 4, 5}) EXPECT_EQ(Me().GetItemPrice(kind), 80);
    EXPECT_EQ(Me().itemUseAchieve, 4);
    Me().GameStart();
    EXPECT_EQ(Me().GetItemPrice(2), 80);
}

TEST_F(Player, ProgressBallsAndStarsSurviveARestart) {
    EarlierRun([&] {
        BootWithBalls();
        // Clearing 0 again and 5 ahead of its turn earns nothing, so four stages at three stars
        // each make 12.
        for (const int stage : {0, 0, 5, 1, 2, 3}) Clear(stage);
        // 12 stars can't pay 50, so this exchange does nothing. The next pays 10 for 5 and leaves
        // 2. With 100 added and three balls at 30 each, INVEN_GEM ends at 5 + 100 - 90 = 15.
        Me().ExchangeStageMoney(50, 27);
        Me().ExchangeStageMoney(10, 5);
        Me().AddStar(100);
        for (const int kind : {2, 5, 2}) Me().AddBall(kind, 30);
        EXPECT_EQ(Me().getCount, 3);
    });
    BootWithBalls();
    Load();
    EXPECT_EQ(Net_ST::I().LOADTEXT("PRIVATE_VALUE_stage_state"), R"({"clearStar":[3,3,3,3],"starMoney":2})");
    EXPECT_EQ(Me().stageMark, 4);
    EXPECT_EQ(Net_ST::I().INVEN_GEM, 15);
    // It was 3 in the run that took the balls. After loading, kind 2 counts once, though the
    // sorted list still holds it twice.
    EXPECT_EQ(Me().getCount, 2);
    const auto order = [](int shootNum) { return testing::Field(&TableData_Ball::shootNum, shootNum); };
    EXPECT_THAT(Me().GetBallInfoByShootNum(), ElementsAre(order(1), order(9), order(9)));
    EXPECT_EQ(Me().itemCount_hpHalf, 1);
}

TEST_F(Player, OddAndDamagedStoredValuesDoNoHarm) {
    BootWithBalls();
    Me().bestscore = 500;
    Load({{"best_score", "20"},
          {"item_1", ""},
          {"pvp_win", "many"},
          {"stage_state", R"({"clearStar":[3,3,0,3],"starMoney":6})"},
          {"get_ball", ToJson(UserData_BallSkin{std::vector<int>(50, 1)})}});
    // The stored 20 is lower than the 500 already reached and doesn't replace it.
    EXPECT_EQ(Me().bestscore, 500);
    EXPECT_EQ(Me().itemCount_hpHalf, 3);
    // The list is cut after its first 0, as a stage can't be cleared before the one ahead of it.
    EXPECT_THAT(Me().ClearStar(), ElementsAre(3, 3, 0));
    EXPECT_TRUE(Me().hasAllSkin());

    // Covers text that isn't JSON, JSON of the wrong kind, and fields of the wrong type or beyond
    // an int. Each leaves what the good load gave: two cleared stages and 44 balls, the stored 50
    // having been cut to the number of kinds.
    for (const char* damaged : {"", "{", "[]", R"({"clearStar":7,"BallSkinUnlock":[1e99]})"}) {
        Load({{"stage_state", damaged}, {"get_ball", damaged}});
        EXPECT_EQ(Me().stageMark, 2) << damaged;
        EXPECT_EQ(Me().GetInvenBallCount(), 44) << damaged;
    }

    for (const int stage : {2, 3}) Clear(stage);
    EXPECT_THAT(Me().ClearStar(), ElementsAre(3, 3, 3, 3));
    // Play goes on from the values that were kept: 6 stars, and three for each of the two stages.
    EXPECT_EQ(Me().stageMoney, 12);
    EXPECT_EQ(Me().stageMark, 4);
}

TEST_F(Player, AnotherAccountInheritsNothing) {
    BootWithBalls();
    Clear(0);
    Me().AddBall(2, 0);
    Me().BallResourceInit();
    Me().bestscore = 900;
    Me().DataVersion = 3;
    Data().classicLoadTry = Data().classicLoadSuccess = true;

    Net_ST::I().ACCOUNT_Init();
    Load();
    EXPECT_EQ(Me().stageMark + Me().bestscore + Me().GetInvenBallCount(), 0);
    EXPECT_THAT(Me().InvenBalls, IsEmpty());
    // With classicLoadTry still set, the new account's own saved game would never be read.
    EXPECT_FALSE(Data().classicLoadTry || Data().classicLoadSuccess);
    // DataVersion and the ball images don't belong to an account and stay as they were.
    EXPECT_EQ(Me().DataVersion, 3);
    EXPECT_THAT(Me().ballZip, testing::AllOf(testing::SizeIs(44), testing::Each(testing::Property(
                                                                      &SpriteImage::Region, testing::NotNull()))));
}

TEST_F(Player, TheRatingPromptComesEarlierTheFirstTimeAndNeverAfterAnAnswer) {
    Boot();
    Play(GameMode::STAGE);
    for (int stage = 0; stage <= 11; ++stage) {
        Clear(stage);
        // In stage mode only clearing stage 10 calls for the prompt; stage 11 no longer does.
        EXPECT_EQ(Me().NeedOpenStarRatingPopup(), stage == 10);
    }
    Play(GameMode::CLASSIC);
    Me().starRatingCount_classic = 2;
    EXPECT_TRUE(Me().NeedOpenStarRatingPopup());
    // Once the prompt has been shown, a count of 2 is too few and it takes 3. An answer then ends
    // it for good, whatever the count.
    Net_ST::I().SAVETEXT("OnTimeShowed", "true");
    EXPECT_FALSE(Me().NeedOpenStarRatingPopup());
    Me().starRatingCount_classic = 3;
    EXPECT_TRUE(Me().NeedOpenStarRatingPopup());
    Net_ST::I().SAVETEXT("Rated_Or_DoNot", "true");
    EXPECT_FALSE(Me().NeedOpenStarRatingPopup());
}

TEST_F(Player, AnOldStageSnapshotLeavesTheClassicGameAlone) {
    Boot();
    Net_ST::I().SAVETEXT("classicUserData", Snapshot(700, 1));
    Net_ST::I().SAVETEXT("stageUserData", Snapshot(30, 0));
    for (const GameMode mode : {GameMode::CLASSIC, GameMode::STAGE}) {
        Play(mode);
        Data().Load_userData(mode);
    }
    EXPECT_TRUE(Data().classicLoadSuccess);
    EXPECT_EQ(ToJson(Data().classicUserData), Snapshot(700, 1));
    // The stage snapshot, loaded second, carries a score of 30. It may set the continues of the
    // stage mode but not this score.
    EXPECT_EQ(Me().classicScore, 700);
    EXPECT_EQ(Me().ContinueChance_Classic, 1);
    EXPECT_EQ(Me().ContinueChance_Stage, 0);
}

TEST_F(Player, ADamagedSnapshotRestoresNothingAndIsReadOnce) {
    Boot();
    Play(GameMode::CLASSIC);
    // The first is cut off in mid-text, the second has boards of 142 cells, the third is valid
    // JSON without an object.
    for (const std::string& damaged : {Snapshot(700, 1).substr(0, 999), Snapshot(700, 1, 142), std::string("null")}) {
        // Cleared so that each damaged text is really read. The whole snapshot after the loop is
        // ignored because the flag is left set.
        Data().classicLoadTry = false;
        Net_ST::I().SAVETEXT("classicUserData", damaged);
        Data().Load_userData(GameMode::CLASSIC);
    }
    Net_ST::I().SAVETEXT("classicUserData", Snapshot(700, 1));
    Data().Load_userData(GameMode::CLASSIC);
    EXPECT_FALSE(Data().classicLoadSuccess);
    EXPECT_EQ(Me().classicScore, 0);
}

}  // namespace
}  // namespace zq::test
