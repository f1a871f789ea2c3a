/*
 * Plays small drawn boards with real shots and compares what is left with the expected layout,
 * colours, counts or velocities. Most tests draw a board with Play, shoot, wait for a state of the
 * balls or for the turn's end, and then read the board through Layout or HpAt. Ending a turn moves
 * the rows down by one, so a block drawn in row 1 is looked for at y 2 afterwards. Owned balls
 * have to be given before Play.
 */
#include "game/gameplay/blocks/Block.h"

#include "base/Text.h"
#include "engine/physics/Collider.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/gameplay/board/MirrorWall.h"
#include "game/gameplay/items/FieldItem.h"
#include "game/gameplay/items/FieldItemManager.h"
#include "game/gameplay/items/ItemHolder.h"
#include "game/net/Net_ST.h"
#include "gameplay/BoardTest.h"

namespace zq::test {
namespace {

using Skill = Ball::SkillType;
using BlocksAndItems = BoardTest;

TEST_F(BlocksAndItems, AStreamStraightUpLeavesTheBoardAsEachKindSays) {
    struct Case {
        const char* name;
        Drawing board;
        // Cells as "x,y:kind/hit points", already moved down a row. The kind of a block is its
        // number in the game's enum, such as 5 for hidden, 6 for armoured and 11 for unbreakable.
        const char* afterTheTurn;
    };
    // A drawing lists its rows, hit points and balls. Three balls take a square from 9 to 6, and a
    // doubled one from 18 to 15. A beam works on each pass, so two balls going up and down take 4
    // and leave 5. Hidden and armoured blocks depend on whether their row is odd or even during
    // the shot: in row 2 balls fly through the first and bounce off the second without harm. Bombs
    // and beams spare unbreakable blocks.
    const Case cases[] = {
        {"square", {{".....#"}, 9, 3}, "5,2:0/6"},
        {"doubled", {{".....D"}, 9, 3}, "5,2:0/15"},
        {"unbreakable", {{"#....U"}, 9, 3}, "0,2:0/9 5,2:11/9"},
        {"hidden on an even row", {{".....#", ".....H"}, 9, 3}, "5,2:0/6 5,3:5/9"},
        {"showing on an odd row", {{".....H"}, 9, 3}, "5,2:5/6"},
        {"armoured on an even row", {{".....#", ".....T"}, 9, 3}, "5,2:0/9 5,3:6/9"},
        {"open on an odd row", {{".....T"}, 9, 3}, "5,2:6/6"},
        {"row bomb", {{"#", "#U..HX....#"}, 1}, "0,2:0/1 1,3:11/1"},
        {"column bomb", {{"#....#", ".....Y"}, 1}, "0,2:0/1"},
        {"cross bomb", {{"#....#", "#....C"}, 1}, "0,2:0/1"},
        {"box bomb sets off another", {{"#.#.X...#", "...##B##"}, 1}, "3,3:0/1 7,3:0/1"},
        {"row beam, up and down", {{"#U...x...T"}, 9, 2}, "0,2:0/5 1,2:11/9 9,2:6/5"},
        {"column beam", {{".....#", ".....U", "", ".....y"}, 9, 2}, "5,2:0/5 5,3:11/9"},
        {"box beam", {{"...##", "...#.o#"}, 9}, "3,2:0/9 3,3:0/9 4,2:0/7 6,3:0/7"},
        {"dead", {{".....#", "", ".....k"}, 9, 3}, "5,2:0/9"},
        {"bounce", {{".....#", "", ".....b"}, 9, 2}, "5,2:0/5"},
        {"an item that nothing touched stays", {{"j....#"}, 9}, "0,2:item4 5,2:0/8"},
    };
    for (const auto& [name, board, afterTheTurn] : cases) {
        Play(board);
        PlayTurn();
        // In the box bomb's case the blast reaches columns 4 to 6 and sets off the row bomb at 4,
        // which clears the upper row. The squares at 3 and 7 lie just outside and remain.
        EXPECT_EQ(Layout(), afterTheTurn) << name;
    }
}

TEST_F(BlocksAndItems, EachTriangleTurnsABallByItsOwnFaces) {
    // From below, the first two show a flat side and the other two their slope.
    const std::pair<char, Vec2> cases[] = {{'1', {0, -1}}, {'2', {0, -1}}, {'3', {-1, 0}}, {'4', {1, 0}}};
    for (const auto& [kind, leaves] : cases) {
        // The triangle hangs in column 5, straight above the launch point, so each ball meets it
        // on a vertical path.
        Play({{"", "", std::string(".....") + kind}});
        Shoot();
        Await([] { return HpAt(5, 3) < 100; }, "the hit");
        // Both are unit vectors, so a product above 0.99 allows about 8 degrees of deviation.
        EXPECT_GT(Dot(Normalized(Balls().normalBalls[0]->Velocity()), leaves), 0.99F) << kind;
    }
}

TEST_F(BlocksAndItems, RowsTakeTheCycleOfColoursAndKeepTheirsThroughHiding) {
    // The balls fly up the empty column 9 and change no block. One row is still waiting, so after
    // the first turn each row stands at the y of its place in the drawing.
    Play({.rows = {"#", "#", "X", "H.D", "#"}, .column = 9, .waiting = 1});
    PlayTurn();
    const auto colorAt = [](int x, int y) { return Board().BlockAt(x, y)->block->Object().GetBelow<Sprite>()->Tint(); };
    EXPECT_EQ(colorAt(0, 5), Color::FromBytes(255, 194, 255));
    // Row 4 is even, so the block is hidden and shows a faint grey. After the next turn it stands
    // in row 5 and must show the colour its row was given, not one picked anew.
    EXPECT_EQ(colorAt(0, 4), Color::FromBytes(122, 122, 122, 122));
    EXPECT_EQ(colorAt(2, 4), Color::FromBytes(227, 50, 50));
    EXPECT_EQ(colorAt(0, 3), kWhite);
    EXPECT_EQ(colorAt(0, 2), Color::FromBytes(217, 137, 148));
    EXPECT_EQ(colorAt(0, 1), Color::FromBytes(158, 102, 170));
    PlayTurn();
    EXPECT_EQ(colorAt(0, 5), Color::FromBytes(82, 166, 216));
}

TEST_F(BlocksAndItems, PickupsPayOnceHoweverManyBallsPass) {
    // The star and the adder lie in the balls' path, so three balls cross each of them. The count
    // must go from x3 to x4 and not to x6.
    Play({{".....#", ".....*", ".....+"}, 100, 3});
    const int stars = Net_ST::I().INVEN_GEM;
    PlayTurn();
    EXPECT_EQ(Net_ST::I().INVEN_GEM, stars + 1);
    EXPECT_EQ(TextOf("BallCount"), "x4");
}

TEST_F(BlocksAndItems, AnAdderOnTheEndLineGivesItsBallATurnLaterAndUnbreakablesThereAreHarmless) {
    // The row of the adder is the 11th, out of the way of the ball in column 5. It leaves the
    // board when the turn ends, and the unbreakable block in it must not end the game.
    Play({{"#", "", "", "", "", "", "", "", "", "", "+U*"}});
    PlayTurn();
    EXPECT_EQ(Layout(), "0,2:0/100");
    EXPECT_EQ(Balls().GameState(), TurnState::WAIT);
    EXPECT_EQ(TextOf("BallCount"), "x1");
    PlayTurn();
    // The ball of the adder is added a turn late, not lost along with its row.
    EXPECT_EQ(TextOf("BallCount"), "x2");
}

TEST_F(BlocksAndItems, ACopyItemCopiesEachBallOnceAndTheTurnWaitsForTheCopies) {
    // The full top row catches every ball, wherever the copies fly, so the damage counts the hits.
    Play({{"###########", "", ".....c"}, 100, 3});
    Shoot();
    AwaitBallsInFlight(6);
    AwaitTurnEnd();
    int damage = 0;
    for (int x = 0; x < 11; ++x) damage += 100 - HpAt(x, 2);
    // Three balls and three copies hit once each. If a ball could be copied again on its way down,
    // there would be more than six in flight.
    EXPECT_EQ(damage, 6);
    // The copies are gone after the turn, and only the player's own three balls are left.
    EXPECT_EQ(Balls().ballTransform->ChildCount(), 3);
}

TEST_F(BlocksAndItems, TurningItemsAndTheMirrorWallKeepTheSpeed) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> fit;
        /// Of the direction that a falling ball leaves in.
        float lowestY;
        float highestY;
    };
    // The pointer is never read; it is null and serves only to tell the lambda which item type to
    // add. The item borrows the holder of the one drawn on the board, as at(0) throws when there
    // is none.
    const auto item = []<class Item>(Item*) {
        return
            [](SceneObject& object) { object.Add<Item>()->holder = FieldItemManager::Instance()->itemHolders.at(0); };
    };
    // The limits are the upward part of a unit vector: 0.34 is about 20 degrees from the
    // horizontal. The random item's lower limit of -0.99999 excludes a ball that goes on falling
    // straight down, as if it had not been turned.
    const Case cases[] = {
        {"jump", item(static_cast<JumpItem*>(nullptr)), 0.34F, 1},
        {"random", item(static_cast<RandomShotItem*>(nullptr)), -0.99999F, -0.34F},
        {"return", item(static_cast<ReturnItem*>(nullptr)), 0.999F, 1},
        {"mirror", [](SceneObject& object) { object.Add<MirrorWall>(); }, 0.999F, 1},
    };
    for (const auto& [name, fit, lowestY, highestY] : cases) {
        Play({{"j....#"}});
        Shoot();
        const Ref<Ball> ball = Balls().normalBalls[0];
        Await([&] { return ball->Velocity().y < 0; }, "the fall");

        const Ref<SceneObject> sensor = SceneObject::Create("Sensor");
        // The sensor's edge begins 0.2 below the ball's centre. At speed 8 the ball covers 0.4 in
        // the 0.05 seconds waited below, enough to touch it.
        sensor->SetWorldPosition(ball->Object().WorldPosition() - Vec3(0, 0.4F, 0));
        sensor->Add<CircleCollider>()->radius = 0.2F;
        sensor->Get<Collider>()->SetTrigger(true);
        fit(*sensor);
        game->Wait(0.05);
        EXPECT_NEAR(Length(ball->Velocity()), 8, 1e-3) << name;
        EXPECT_THAT(Normalized(ball->Velocity()).y, testing::AllOf(testing::Ge(lowestY), testing::Le(highestY)))
            << name;
    }
}

struct SkillCase {
    const char* name;
    Skill skill;
    int bounces;
    std::vector<std::string> rows;
    /// What the owned ball, of power 3, adds to the work of the 31 plain ones.
    const char* afterTheTurn;
};

class Skills : public BoardTest, public testing::WithParamInterface<SkillCase> {};

TEST_P(Skills, ChangeWhatAnOwnedBallDoes) {
    OwnBall(GetParam().skill, 3, GetParam().bounces);
    // With 31 plain balls the owned one takes part; a stage of 30 would leave it out.
    TableData_Map map = ToMap({GetParam().rows, 500, 31});
    Play(map);
    PlayTurn();
    std::vector<std::string> cells = Split(Layout(), " ");
    // Items of kind 5 are left out of the comparison, as the expected text names blocks only.
    std::erase_if(cells, [](const std::string& cell) { return cell.ends_with("item5"); });
    EXPECT_EQ(Join(cells, " "), GetParam().afterTheTurn);
}

// The owned ball has power 3. Bounces: 31 plain hits and three of 3 take 40 of 500. DoubleLaser:
// 31 balls cross the beam twice for 62, the owned one adds 2 times 2 times 3, and 426 are left. In
// the other cases the plain balls do no damage, so the 3 missing points are the owned ball's
// alone.
INSTANTIATE_TEST_SUITE_P(, Skills,
                         testing::Values(SkillCase{"Bounces", Skill::NONE, 2, {".....#"}, "5,2:0/460"},
                                         SkillCase{"DoubleLaser", Skill::DOUBLE_LASER, 0, {"#....x"}, "0,2:0/426"},
                                         SkillCase{"Ignore", Skill::IGNORE, 0, {".....#", "", ".....k"}, "5,2:0/497"},
                                         SkillCase{"Penetrate", Skill::PENETRATE, 0, {"", ".....T"}, "5,3:6/497"},
                                         SkillCase{"Search", Skill::SERACH, 0, {"", ".....H"}, "5,3:5/497"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BlocksAndItems, MirrorBoomerangAndRandomHitBallsFlyAndHitTheirOwnWay) {
    // The order of giving is the order in invenBalls: 0 is the mirror ball, 1 the boomerang and 2
    // the random hit.
    for (const Skill skill : {Skill::MIRROR, Skill::BOOMERANG, Skill::RANDOM_HIT}) OwnBall(skill);
    Play({{"###########"}, 500, 31});
    // Straight up, a mirrored path would equal the plain one, so the shot leans by 10 degrees.
    Shoot(10);
    // The owned balls leave first, so four in flight are those three and the first plain ball,
    // whose path is the measure for the others.
    AwaitBallsInFlight(4);
    const Vec2 plain = Balls().normalBalls[0]->Velocity();
    EXPECT_EQ(Balls().invenBalls[0]->Velocity(), Vec2(-plain.x, plain.y));

    Await([] { return Balls().normalBalls[0]->Velocity().y < 0; }, "the hits");
    EXPECT_GT(Length(Balls().invenBalls[1]->Velocity() - Balls().normalBalls[0]->Velocity()), 0.01F);
    EXPECT_THAT(Balls().invenBalls[2]->power, testing::AnyOf(0, 5));
}

TEST_F(BlocksAndItems, ABallThatIsDressedAnewLosesItsOldLayer) {
    OwnBall(Skill::SERACH);
    Play({{"", ".....H"}, 500, 31});
    PlayTurn();
    PlayTurn(60);
    // Two turns have moved the block from row 2 to row 4. That it still has hit points is checked
    // at the end, to show that the board was still in play.
    const int before = HpAt(5, 4);
    // Only the skill is changed here; the next shot has to dress the ball anew and put it back on
    // the common layer.
    Balls().invenBalls[0]->skillType = Skill::NONE;
    Shoot();
    EXPECT_EQ(Balls().invenBalls[0]->Object().Layer(), "Balls");
    EXPECT_GT(before, 0);
}

}  // namespace
}  // namespace zq::test
