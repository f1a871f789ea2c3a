/*
 * Checks how stage, classic and duel games run turn by turn: which lines enter, what a shot, undo,
 * continue or rescue leaves on the board, and what a stored game brings back. A case draws its
 * board as rows of characters or fills in a map table, drives it through the shared managers and
 * compares Layout(). Its entries read x,y:kind/hit points, x,y:item and kind, or x,y:+ for a ball
 * adder, sorted as text, so 10,1 comes before 5,1. Values that must outlast a run pass through
 * files in the data folder. The last cases cover the ball and map tables and the path search.
 */
#include <set>

#include "base/Files.h"
#include "base/Json.h"
#include "engine/scene/Resources.h"
#include "game/gameplay/board/DeadLineWarning.h"
#include "game/gameplay/board/HolderPool.h"
#include "game/gameplay/items/BallAdder.h"
#include "game/gameplay/items/FieldItemManager.h"
#include "game/gameplay/items/ItemHolder.h"
#include "game/gameplay/path/A_STAR.h"
#include "game/gameplay/tables/BallDataManager.h"
#include "game/gameplay/tables/MapDataManager.h"
#include "game/net/Net_ST.h"
#include "game/player/DataManager.h"
#include "gameplay/BoardTest.h"

namespace zq::test {
namespace {

using Turns = BoardTest;
using testing::HasSubstr;

TEST_F(Turns, WaitingLinesEnterOneATurnAndTheStageClearsOnlyAfterTheLast) {
    // The two upper rows wait and the bottom one starts on the board. Waiting blocks are already
    // in allBlockCount, but the U is not: it is a kind that need not be broken, so the two # make
    // 2.
    Play({.rows = {"U....#", "x", ".....#"}, .hitPoints = 1, .waiting = 2});
    EXPECT_EQ(Board().allBlockCount, 2);
    PlayTurn();
    EXPECT_EQ(Layout(), "0,1:item1");
    // No block is left on the board at this point, but the top row has still to enter, so an empty
    // board alone must not count as a clear.
    EXPECT_FALSE(Board().gameCleared);
    PlayTurn();
    EXPECT_EQ(Layout(), "0,1:11/1 0,2:item1 5,1:0/1");

    Shoot();
    Await([] { return Player().stageMark == 1; }, "the clear");
    // The two blocks broke in separate shots, 10 points each. Two breaks within one shot give 30
    // instead, as the undo case below relies on.
    EXPECT_EQ(Player().stageScore, 20);
    EXPECT_EQ(Player().giftGauge(), 30);
}

TEST_F(Turns, MirrorBuiltMapsAreCompletedSidewaysOrByAHalfTurn) {
    TableData_Map map{.startLine = 10,
                      .endLine = 11,
                      .blockConstell = {1, 11},
                      .herockConstell = {6},
                      .blockTypeList = {0, 1},
                      .blockLifePagoda = {7, 8},
                      .ballLife = 40,
                      .GeneratedByTool = true};
    Play(map);
    // Sideways, x becomes 10 - x on the same line: 1,2 gives 9,2, and the triangle of kind 1 at
    // 0,1 gives kind 2 at 10,1. Column 5 is its own mirror image and stays single.
    EXPECT_EQ(Layout(), "0,1:1/8 1,2:0/7 10,1:2/8 5,1:0/8 9,2:0/7");
    map.reverseBowl = true;
    Play(map);
    // With the half turn the line changes too: 1,2 gives 9,1 and 0,1 gives 10,2. The twins take
    // the hit points of the line they land on, so 9,1 has 8 although its source has 7. The middle
    // block at 5,1 still gets no twin.
    EXPECT_EQ(Layout(), "0,1:1/8 1,2:0/7 10,2:2/7 5,1:0/8 9,1:0/8");
}

TEST_F(Turns, AChangedDuelMapIsPlayedWithBlocksOf1000UnlessItIsMirrorBuilt) {
    Play({{"#"}});
    const auto build = [](TableData_Map map, bool isFileCorrect) {
        // GameOver comes first so that blocks of the previous build do not show up in the next
        // layout.
        Board().GameOver();
        Board().InitByMapData(std::move(map), true, isFileCorrect);
        return Layout();
    };
    const TableData_Map drawn = ToMap({.rows = {"#1D", "j"}, .hitPoints = 7});
    // The file is reported as changed, so the drawn 7 is replaced by 1000 and the doubled block
    // gets 2000. With a correct file the same blocks have 7 and 14. The top row reads y 0 here,
    // while after Play it reads y 1.
    EXPECT_EQ(build(drawn, false), "0,0:0/1000 0,1:item4 1,0:1/1000 2,0:0/2000");
    EXPECT_EQ(build(drawn, true), "0,0:0/7 0,1:item4 1,0:1/7 2,0:0/14");
    const TableData_Map mirrored{.startLine = 11,
                                 .endLine = 11,
                                 .blockConstell = {0},
                                 .blockLifePagoda = {7},
                                 .ballLife = 1,
                                 .GeneratedByTool = true};
    EXPECT_EQ(build(mirrored, false), "0,0:0/7 10,0:0/7");
    Board().SetNowMode(BlockManager::GameMode::STAGE);
}

TEST_F(Turns, AMapWhoseFirstShotLeavesBesideTheBoardLeavesFromItsEdge) {
    // Columns are 65 apart with column 5 at x 0, so column 0 lies at -325 and column 10 at 325.
    // Columns 20 and -3 are outside and must end up on the nearest edge.
    for (const auto& [column, x] : {std::pair(20, 325), {-3, -325}}) {
        Play({.rows = {".....#"}, .column = column});
        EXPECT_EQ(Balls().shootPoint.x, x) << column;
        PlayTurn();
        // The block in column 5 keeps its 100 hit points and the ball lands where it left, so the
        // shot went straight up along the edge column.
        EXPECT_EQ(Layout(), "5,2:0/100") << column;
        EXPECT_EQ(Balls().shootPoint.x, x) << column;
    }
}

TEST_F(Turns, StarsGoIntoFreeCellsAndNowhereWhenThereIsNoRoom) {
    Play({{"##########", "#####.#####", ".##########"}, 5, 31});
    // Each row has exactly one gap: column 10 in the first, 5 in the second, 0 in the third. With
    // 31 balls a star must fill each gap without replacing a block.
    EXPECT_THAT(Layout(), testing::AllOf(HasSubstr("10,1:item5"), HasSubstr("5,2:item5"), HasSubstr("0,3:item5")));
    // The only block is still waiting, and the empty line that is on the board gets no star.
    Play({.rows = {"#", ""}, .balls = 31, .waiting = 1});
    EXPECT_EQ(Layout(), "");
}

TEST_F(Turns, StarsComeWithTheLinesOfALargerStageUpToThreeAGame) {
    const auto starRows = [] {
        // A multiset, so that its size is the number of stars even if two share a row.
        std::multiset<int> rows;
        for (const ItemHolder* item : OnBoard(FieldItemManager::Instance()->itemHolders)) {
            if (item->kind == ItemKind::STAR) rows.insert(item->mapY);
        }
        return rows;
    };
    for (const int balls : {30, 31}) {
        Play({.rows = std::vector<std::string>(11, "#"), .balls = balls, .waiting = 10});
        for (int turn = 0; turn < 10; ++turn) {
            const std::size_t before = starRows().size();
            // The turn is advanced without a shot, so no ball can change the number of stars
            // between the two counts.
            Board().NextTurn();
            const std::multiset<int> rows = starRows();
            EXPECT_LE(rows.size(), before + 1) << balls;
            // A new star has to be in row 1, the row that has just entered, and not among older
            // lines.
            if (rows.size() > before) EXPECT_EQ(rows.count(1), 1) << balls;
        }
        // The limit lies between 30 and 31 balls: 30 bring no star in ten lines, 31 bring exactly
        // three.
        EXPECT_EQ(starRows().size(), balls > 30 ? 3 : 0) << balls;
    }
}

TEST_F(Turns, AClearPaysOnceAfterRetriesAndNeverForAStageThatWasLeft) {
    Play({{".....#"}, 1});
    // Two restarts before the shot would show a clear handler that is registered again by each
    // one: the gauge would then exceed the 30 of a single clear. The wait after the clear leaves
    // time for a late second payment.
    Balls().Retry();
    Balls().Retry();
    game->Wait(0.5);
    Shoot();
    Await([] { return Player().stageMark == 1; }, "the clear");
    game->Wait(1);
    EXPECT_EQ(Player().giftGauge(), 30);

    // A new game begins right after the clear. Nothing still pending from the old stage may open a
    // popup over it or raise stageMark, even after a change of scene.
    Balls().MakeNewGame(1);
    game->Wait(3);
    EXPECT_THAT(Look().popups, testing::IsEmpty());
    game->LoadScene("MainScene");
    game->Wait(2);
    EXPECT_EQ(Player().stageMark, 1);
}

TEST_F(Turns, AContinueClearsTheTopRowsAndLiftsTheRestOnce) {
    Play({{"#+", "#", "#j", "", "", "", "", "", "", "", "##"}});
    // The turn moves the bottom row from 11 to 12, the end line, which ends the game with a popup.
    PlayTurn();
    EXPECT_EQ(Balls().GameState(), TurnState::POPUP);
    Balls().ReAttak();
    // After the turn the drawn rows stand at 2, 3, 4 and 12. Rows up to 3 are cleared, including
    // the adder, and the rest rise by three: 4 becomes 1 and 12 becomes 9.
    EXPECT_EQ(Layout(), "0,1:0/100 0,9:0/100 1,1:item4 1,9:0/100");
    EXPECT_EQ(Balls().GameState(), TurnState::WAIT);
    Balls().ReAttak();
    // A second call must not lift the board again, so the block is still found in row 9.
    EXPECT_EQ(HpAt(0, 9), 100);

    Play({{"#"}});
    // A new game has its chance to continue back after the one used above.
    EXPECT_EQ(Player().ContinueChance_Stage, 1);
}

TEST_F(Turns, TheUndoBringsBackBoardScoreCountAndLayers) {
    Play({{"#....#", "H.T.4#", "+....#"}, 2, 5});
    const std::string before = Layout();
    // An undo before any shot must leave the board as it is. The count is 7 because the adder is
    // not a block.
    Board().UndoAction();
    EXPECT_EQ(Board().blockCount, 7);

    Shoot();
    // The shot runs up column 5, where blocks of 2 hit points stand in three rows. Five balls are
    // enough for two breaks, 10 + 20 points, and the undo then comes without waiting for the turn
    // to end.
    Await([] { return Player().stageScore == 30; }, "two breaks");
    Board().UndoAction();
    EXPECT_EQ(Layout(), before);
    EXPECT_EQ(Player().stageScore, 0);
    EXPECT_EQ(Board().blockCount, 7);
    EXPECT_EQ(Balls().GameState(), TurnState::WAIT);
    // Layout() does not show layers, so the last child of the H block is checked by itself: a
    // restored block must hide as it did before.
    EXPECT_EQ(Board().BlockAt(0, 2)->Object().Child(Board().BlockAt(0, 2)->Object().ChildCount() - 1)->Layer(),
              "Block_Hide");
}

TEST_F(Turns, TheUndoTakesBackTheBallOfAnAdderThatItPutsBack) {
    Play({{".....#", "", ".....+"}});
    // With nothing to take back, the undo must not lower the count below the starting ball.
    Board().UndoAction();
    EXPECT_EQ(Balls().normalBallCount, 1);
    Shoot();
    Await([] { return Balls().normalBallCount == 2; }, "the adder");
    Board().UndoAction();
    // The adder is back on the board, so its ball has to go; otherwise collecting it again would
    // give two balls for one adder. The next turn therefore ends at x2, not x3.
    EXPECT_EQ(Layout(), "5,1:0/100 5,3:+");
    EXPECT_EQ(Balls().normalBallCount, 1);

    PlayTurn();
    EXPECT_EQ(TextOf("BallCount"), "x2");
}

TEST_F(Turns, TheWarningMarksTheBreakableBlocksAboveTheEndLine) {
    const auto markers = [] {
        std::vector<float> xs;
        for (const auto& marker : Board().warning->Object().Child("Markers")->ChildList()) {
            if (marker->IsActive()) xs.push_back(marker->LocalPosition().x);
        }
        return xs;
    };
    const auto showsLine = [] { return Board().warning->Object().Child("Line")->IsActive(); };
    std::vector<std::string> rows(11);
    rows.back() = "#.U.#";
    Play({rows});
    // Markers stand over columns 0 and 4, at -325 and -325 + 4 * 65 = -65. The U in column 2 gets
    // none.
    EXPECT_EQ(markers(), (std::vector<float>{-325, -65}));
    EXPECT_TRUE(showsLine());

    rows.back() = "..U";
    Play({rows});
    EXPECT_THAT(markers(), testing::IsEmpty());
    EXPECT_FALSE(showsLine());
    // DangerousCheck still reports the row although a lone U shows neither marker nor line: the
    // check and the display follow different rules.
    EXPECT_TRUE(Board().DangerousCheck(1));
}

TEST_F(Turns, HalvingRoundsTheDamageDownAndTheRescueClearsTheWarningRow) {
    TableData_Map map = ToMap({{"#", "#", "U", "", "", "", "", "", "", "", "#U"}});
    // The list runs from the lowest row upwards, so the last entry, 1, belongs to the top row, 3
    // to the second, 9 to the U and 5 to row 11.
    map.blockLifePagoda = {5, 0, 0, 0, 0, 0, 0, 0, 9, 3, 1};
    Play(map);
    Board().BreakBlockAll(0.5F);
    EXPECT_TRUE(Board().DangerousCheck(2));
    Board().RescueOneTime();
    // Half of 1 rounds down to no damage and leaves 1, half of 3 takes 1 and leaves 2, half of 9
    // takes 4 and leaves 5. The U is halved like the others, and the rescue also removes the one
    // in row 11.
    EXPECT_EQ(Layout(), "0,1:0/1 0,2:0/2 0,3:11/5");
}

TEST_F(Turns, BreakingEverythingPassesExactlyOneTurnAndWaitsOutAPause) {
    PlayClassic();
    PlayTurn();
    Board().BreakBlockAll(1);
    // The popup state is set right after the breaking, before the turn can pass. The turn must
    // stay pending as long as the popup lasts.
    Balls().SetGameState(TurnState::POPUP);
    game->Wait(2);
    EXPECT_EQ(Balls().GameState(), TurnState::POPUP);

    Balls().SetGameState(TurnState::OVER);
    game->Wait(2);
    EXPECT_EQ(Balls().GameState(), TurnState::WAIT);
    // A game starts at turn 1, the shot made it 2, and the emptied board adds one more, however
    // long it was held up.
    EXPECT_EQ(Board().Turn, 3);
}

// Classic games over many turns, with a one-line state that can be compared between runs.
class Classic : public BoardTest {
protected:
    /// Stays alive by rescues.
    void PlayTurns(int count) {
        for (int turn = 0; turn < count; ++turn) {
            Board().RescueOneTime();
            // The argument runs from -70 to 69 and is fixed by the turn: -70, -33, 4, 41, -62 and
            // so on. As 37 and 140 share no factor, it repeats only after 140 turns.
            PlayTurn(static_cast<float>(turn * 37 % 140 - 70));
        }
    }

    static std::string State() {
        return fmt::format("{} | turn {} score {} at {}", Layout(), Board().Turn, Player().classicScore,
                           Balls().shootPoint.x);
    }
};

TEST_F(Classic, AGameThatIsLeftInMidShotResumesAtThatTurn) {
    EarlierRun([&] {
        PlayClassic();
        PlayTurns(9);
        Balls().ApplyDoubleBalls();
        Balls().SetMultiplyUsed(BlockManager::GameMode::CLASSIC, true);
        // The state is written before the shot, since the resumed game must come back to the start
        // of turn 10 and not to anything the balls did in the 0.3 seconds after it.
        WriteFile(folder / "state", State() + TextOf("BallCount"));
        Shoot();
        game->Wait(0.3);
    });
    PlayClassic();
    EXPECT_EQ(State() + TextOf("BallCount"), ReadFile(folder / "state"));
    EXPECT_EQ(Board().Turn, 10);
}

TEST_F(Classic, AResumedGameHasTheBallsItWasLeftWithThoughAContinueClearedAdders) {
    EarlierRun([&] {
        PlayClassic();
        PlayTurns(4);
        const std::size_t adders = OnBoard(Board().ballAdders).size();
        // The continue takes adders off the board, so the ball count can no longer be worked out
        // from the turn and the adders still in place. It has to be kept by itself.
        Balls().ReAttak();
        ASSERT_LT(OnBoard(Board().ballAdders).size(), adders);
        PlayTurns(1);
        WriteFile(folder / "balls", TextOf("BallCount"));
    });
    PlayClassic();
    EXPECT_EQ(TextOf("BallCount"), ReadFile(folder / "balls"));
}

TEST_F(Classic, TheSameSeedAndInputGiveTheSameGame) {
    const auto play = [&] {
        PlayClassic();
        PlayTurns(25);
        return State();
    };
    EarlierRun([&] { WriteFile(folder / "state", play()); });
    // A fresh folder keeps the second game from resuming the first one, which was stored in the
    // old folder.
    options.dataFolder = folder / "other";
    EXPECT_EQ(play(), ReadFile(folder / "state"));
}

TEST_F(Classic, ARestartKeepsTheRecordAndNothingElse) {
    PlayClassic();
    Player().classicScore = 500;
    PlayTurns(1);
    Balls().ApplyDoubleBalls();
    // Read before the restart, which sets the score back to 0.
    const int record = Player().classicScore;
    Balls().Retry();
    EXPECT_EQ(Net_ST::I().LOADTEXT("PRIVATE_VALUE_best_score"), std::to_string(record));
    EXPECT_EQ(Player().classicScore, 0);
    EXPECT_EQ(Board().Turn, 1);
    EXPECT_EQ(TextOf("BallCount"), "x1");
}

TEST_F(Classic, RowsGrowWithTheTurnBringOneAdderAndDoubleABlockEveryFourthTurn) {
    struct Case {
        int turnBefore;
        int fewest, most;
        bool isDoubling;
        bool mayBringStars;
    };
    PlayClassic();
    for (const auto& [turnBefore, fewest, most, isDoubling, mayBringStars] : {Case{6, 1, 2, false, false},
                                                                              {7, 1, 3, true, false},
                                                                              {8, 1, 3, false, false},
                                                                              {9, 1, 3, false, true},
                                                                              {41, 2, 5, false, true},
                                                                              {119, 7, 10, true, true}}) {
        const int turn = turnBefore + 1;
        std::set<int> sizes;
        bool hasStar = false;
        for (int row = 0; row < 200; ++row) {
            Board().GameOver();
            // NextTurn builds the row for turnBefore + 1. With the board emptied each time,
            // whatever is found afterwards belongs to that one row.
            Board().Turn = turnBefore;
            Board().NextTurn();
            const std::vector<BlockHolder*> blocks = OnBoard(Board().blockHolders);
            const std::vector<ItemHolder*> items = OnBoard(FieldItemManager::Instance()->itemHolders);
            sizes.insert(static_cast<int>(blocks.size()));
            int doubled = 0;
            for (const BlockHolder* block : blocks) {
                doubled += block->doub;
                // At turn 8, for instance, the plain blocks have 8 hit points and the single
                // doubled one has 16.
                EXPECT_EQ(block->hp, block->doub ? 2 * turn : turn) << turn;
                EXPECT_LE(block->kind, BlockKind::TRI_3) << turn;
                EXPECT_EQ(block->mapY, 1) << turn;
            }
            EXPECT_EQ(doubled, isDoubling ? 1 : 0) << turn;
            EXPECT_EQ(OnBoard(Board().ballAdders).size(), 1) << turn;
            // A row has 11 cells. Ten blocks and the adder fill it, which leaves no cell for an
            // item.
            EXPECT_LE(items.size(), blocks.size() < 10 ? 1 : 0) << turn;
            for (const ItemHolder* item : items) {
                EXPECT_GE(item->kind, ItemKind::BEAM_X) << turn;
                EXPECT_LE(item->kind, ItemKind::BOUNCE) << turn;
                hasStar |= item->kind == ItemKind::STAR;
            }
        }
        // Both limits must really be reached, not just respected; 200 rows per turn are there to
        // make the rare sizes turn up.
        EXPECT_EQ(*sizes.begin(), fewest) << turn;
        EXPECT_EQ(*sizes.rbegin(), most) << turn;
        EXPECT_EQ(hasStar, mayBringStars) << turn;
    }
}

TEST_F(Classic, AStoredGameIsReadAndWrittenCellByCell) {
    // Entry x + 11 y: hit points, kind + 1 for a block, 0 for an adder, minus the kind for an item, 1 for a doubled
    // square. The end line is not restored.
    std::vector<int> hp(143), type(143), detail(143);
    // Entry 70 is 4 + 11 * 6, so 4,6; entry 140 is 8 + 11 * 12, on the end line. An adder has type
    // 0 just like an empty cell, and its 1 hit point tells the two apart.
    for (const auto [entry, hitPoints, kind, sub] :
         {std::array{70, 1, 0, 0}, {11, 1, -3, 0}, {12, 5, 12, 0}, {13, 14, 1, 1}, {14, 9, 3, 0}, {140, 3, 1, 0}}) {
        hp[entry] = hitPoints;
        type[entry] = kind;
        detail[entry] = sub;
    }
    Boot();
    Net_ST::I().SAVETEXT("Classic", "37");
    Net_ST::I().SAVETEXT(
        "classicUserData",
        nlohmann::json{{"BlockHpArray", hp}, {"ObjectTypeArray", type}, {"TypeDetailArray", detail}, {"BallStartX", 65}}
            .dump());
    PlayClassic();
    EXPECT_EQ(Layout(), "0,1:item3 1,1:11/5 2,1:0/14 3,1:2/9 4,6:+");
    EXPECT_TRUE(Board().BlockAt(2, 1)->doub);
    EXPECT_EQ(Board().Turn, 37);
    EXPECT_EQ(Balls().shootPoint.x, 65);
    // The snapshot names no ball count, and the game then has as many balls as the turn, 37.
    EXPECT_EQ(TextOf("BallCount"), "x37");

    DataManager::Instance()->Save_userdata(BlockManager::GameMode::CLASSIC);
    const nlohmann::json stored = nlohmann::json::parse(Net_ST::I().LOADTEXT("classicUserData"));
    // Entry 140 was dropped on reading, so it must be empty when written. The other entries have
    // to come out exactly as they went in.
    hp[140] = type[140] = 0;
    EXPECT_EQ(stored.at("BlockHpArray"), hp);
    EXPECT_EQ(stored.at("ObjectTypeArray"), type);
    EXPECT_EQ(stored.at("TypeDetailArray"), detail);
    EXPECT_EQ(Net_ST::I().LOADTEXT("Classic"), "37");
}

TEST_F(Classic, ADamagedSnapshotStartsANewGame) {
    Boot();
    Net_ST::I().SAVETEXT("Classic", "40");
    // The arrays have one entry instead of 143. The stored turn of 40 must be dropped with them,
    // not combined with an empty board.
    Net_ST::I().SAVETEXT("classicUserData", R"({"BlockHpArray": [1], "ObjectTypeArray": [1], "TypeDetailArray": [0]})");
    PlayClassic();
    EXPECT_EQ(Board().Turn, 1);
}

TEST_F(Turns, TheBallTableTakesRecordsOnOneLineOrMany) {
    Boot();
    BallDataManager& table = *BallDataManager::Instance();
    table.BallDataInit(R"({"Ball": [
        {"index": 4, "color_stop": "0-0-0", "color_move": "78-166-226"},
        {
            "index": 5, "color_stop": "0-0-0", "color_move": "0-0-0"
        }
    ]})");
    ASSERT_EQ(table.data.size(), 2);
    EXPECT_EQ(table.data[0].prsColorMove, Color::FromBytes(78, 166, 226));
    // Text that is not valid JSON, with a colour of two parts instead of three, must raise an
    // error.
    EXPECT_ANY_THROW(table.BallDataInit("{\n{\"color_stop\": \"1-2\"}\n"));
}

TEST_F(Turns, AMapFileIsTakenWholeOrNotAtAll) {
    Boot();
    MapDataManager& maps = *MapDataManager::Instance();
    // Boot has already filled the tables, so the list is emptied and the version reset to make any
    // change by the refused file visible.
    maps.pvpDataMaps.clear();
    Player().DataVersion = -1;
    EXPECT_ANY_THROW(
        maps.MapDataInit(R"({"DataVersion": 7, "Map": [{"index": 0}, {"index": 1, "endLine": -1}]})", true));
    // The first map of the file is valid, but must not stay behind when the second is refused.
    EXPECT_THAT(maps.pvpDataMaps, testing::IsEmpty());
    EXPECT_EQ(Player().DataVersion, -1);

    maps.MapDataInit(R"({"DataVersion": 7, "Map": [{"index": 0, "ballLife": 9}, {"index": 1}]})", true);
    maps.MapDataInit(R"({"DataVersion": 8, "Map": [{"index": 2}]})", true);
    ASSERT_EQ(maps.pvpDataMaps.size(), 3);
    EXPECT_EQ(maps.pvpDataMaps[0].ballLife, 9);
    EXPECT_EQ(maps.pvpDataMaps[2].index, 2);
    // A second file adds its maps to the list, while the version remains that of the first.
    EXPECT_EQ(Player().DataVersion, 7);
}

TEST_F(Turns, ALoadOfTheMapsThatFailedIsRepeatedWithoutListingAnyMapTwice) {
    Boot();
    const TemporaryFolder resources;
    const auto write = [&](const std::string& path, std::string_view text) {
        std::filesystem::create_directories((resources / path).parent_path());
        WriteFile(resources / path, text, Durability::Cached);
    };
    write("Json/Map/Map0.json", R"({"Map": [{"index": 0}, {"index": 1}]})");
    write("Json/Map/Map1.json", R"({"Map": [{"index": 2, "endLine": -1}]})");
    write("Json/PVP_Map/Map0.json", R"({"DataVersion": 3, "Map": [{"index": 0}]})");
    // Must come before SetFolder, because Read still takes the table from the original resources
    // here. With a valid ball table, only the map file can make the load fail.
    write(DataManager::kBallTable, Resources::Read(DataManager::kBallTable));
    Resources::SetFolder(resources.Path());
    DataManager& tables = *DataManager::Instance();
    tables.tableLoaded = false;

    EXPECT_ANY_THROW(tables.Table_Load());
    write("Json/Map/Map1.json", R"({"Map": [{"index": 2}]})");
    tables.Table_Load();
    // Map0.json was readable in the failed attempt too. Had its two maps been kept, the list would
    // now hold five.
    EXPECT_EQ(MapDataManager::Instance()->data.size(), 3);
    EXPECT_EQ(MapDataManager::Instance()->pvpDataMaps.size(), 1);
}

TEST(PathSearch, GoesRoundWallsAndEndsOnTiesFarFromTheTarget) {
    using Point = A_STAR::Point;
    A_STAR search({{1, 2}, {5, 2}, std::vector(7, std::vector(5, true))});
    // The walls close column 3 except for y 0 and also block 4,1, so the way leads over the top
    // edge.
    for (const auto [x, y] : {Point{3, 4}, {3, 3}, {3, 2}, {3, 1}, {4, 1}}) search.SEARCH_SETTING.Map[x][y] = false;
    // The path leaves out the start and includes the target. Diagonal steps are allowed, even past
    // the corner of a wall, as from 2,1 to 3,0.
    EXPECT_EQ(search.FindPath(), (std::vector<Point>{{2, 1}, {3, 0}, {4, 0}, {5, 1}, {5, 2}}));
    search.SEARCH_SETTING.Map[3][0] = false;
    // Column 3 is now closed from edge to edge. The same object searches again and must not return
    // its earlier path.
    EXPECT_TRUE(search.FindPath().empty());

    EXPECT_EQ(A_STAR({{0, 1}, {2999, 1}, std::vector(3000, std::vector(3, true))}).FindPath().size(), 2999);
}

}  // namespace
}  // namespace zq::test
