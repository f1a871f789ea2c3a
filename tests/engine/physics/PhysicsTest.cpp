/*
 * Fires balls at walls, blocks and sensors on a small board and checks where they bounce, what
 * they hear and how fast they leave. The fixture spawns everything under one scaled board, so
 * positions are board units while casts take world units. Launch gives a ball its velocity and an
 * Ear that gathers contacts, Step lets the physics run, and the tests then read the Ear and the
 * body. Much of the input comes from Dice, so the checks state rules that hold for whatever was
 * rolled.
 */
#include "engine/physics/Physics.h"

#include "EngineTest.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/scene/Screen.h"

namespace zq {
namespace {

constexpr Vec2 kCell{65, 66};
constexpr float kRadius = 5.12F;
/// 40 UI units a step.
constexpr float kTopSpeed = 18.75F;

// Records the contact before calling the reaction, so a reaction that destroys things can't lose
// the entry.
struct Ear : Behaviour, ContactListener {
    void OnCollision(const Contact& contact) override {
        collisions.push_back(contact.point);
        if (reaction) reaction(contact.other);
    }
    void OnSensorEnter(SceneObject& /*other*/) override { ++entries; }
    void OnSensorStay(SceneObject& /*other*/) override { ++stays; }

    std::vector<Vec2> collisions;
    int entries = 0;
    int stays = 0;
    std::function<void(SceneObject&)> reaction;
};

class PhysicsTest : public test::EngineTest {
protected:
    struct Ball {
        Vec2 Position() const { return object->LocalPosition(); }

        Ref<SceneObject> object;
        Ref<Body> body;
        Ref<Ear> ear;
    };

    // The collider text goes unquoted into the YAML and may hold several keys, which is how Launch
    // adds a Body beside its CircleCollider. The doubled braces are fmt's escape for single ones.
    Ref<SceneObject> Place(const std::string& collider, Vec2 position, std::string_view layer = "Wall") {
        return Spawn(fmt::format("{{at: [{}, {}], layer: {}, {}}}", position.x, position.y, layer, collider), board);
    }
    Ref<SceneObject> Square(Vec2 position) { return Place("BoxCollider: {size: [65, 66]}", position); }

    // The inner faces lie at x = -360 and 360 and y = -416 and 444, for example 860 - 500 = 360. A
    // ball's centre stays one radius further in, at most 354.88 sideways, and IsOnBoard allows
    // just 0.12 more than that.
    void BuildWalls() {
        for (const Vec2 centre : {Vec2(-860, 0), Vec2(860, 0), Vec2(0, 944), Vec2(0, -916)}) {
            Place("BoxCollider: {size: 1000, boundary: true}", centre);
        }
    }

    // Rows count downwards and neighbours share an edge: CellAt(5, 5) is (0, 411 - 330) = (0, 81).
    static Vec2 CellAt(int column, int row) { return Vec2(-325, 411) + Vec2(column, -row) * kCell; }

    /// Squares and triangles of all four kinds in the upper rows.
    void ScatterBlocks() {
        for (int cell = 0; cell < 11 * 10; ++cell) {
            const int kind = Dice::Range(0, 20);
            const Vec2 position = CellAt(cell % 11, cell / 11);
            // Kinds 0 to 3 mirror one right triangle by the signs of its scale: kind 1 gives (1,
            // -1), which moves the right angle from the lower left to the upper left. Kinds 4 to 6
            // become squares, and higher ones leave the cell empty.
            if (kind < 4) {
                Place("TriangleCollider: {points: [[-32.5, -33], [32.5, -33], [-32.5, 33]]}", position)
                    ->SetLocalScale({kind % 2 * 2 - 1, kind / 2 * 2 - 1, 1});
            } else if (kind < 7) {
                squares.push_back(Square(position)->LocalPosition());
            }
        }
    }

    Ball Launch(Vec2 position, Vec2 velocity) {
        const auto object =
            Place(fmt::format("Body: {{}}, CircleCollider: {{radius: {}}}", kRadius), position, "Balls");
        object->Get<Body>()->SetVelocity(velocity);
        return {object, object->Get<Body>(), object->Add<Ear>()};
    }

    static Vec2 Upwards(float speed) { return Rotated({0, speed}, Dice::Range(-83.0F, 83.0F)); }
    static bool IsOnBoard(Vec2 position) { return Rect{{-355, -411}, {355, 439}}.Contains(position); }

    // The scale is 1/128, so the top speed's 40 units a step are 0.3125 world units, a sixtieth of
    // 18.75. Speed 8 is therefore about 17 units a step.
    Ref<SceneObject> board = Spawn("{scale: 0.0078125, at: [0, 0.3]}");
    std::vector<Vec2> squares;
};

TEST_F(PhysicsTest, AHundredThousandBouncesLoseNoBallAndNoSpeed) {
    BuildWalls();
    ScatterBlocks();
    std::vector<std::pair<Ball, float>> balls;
    for (int count = 0; count < 60; ++count) {
        const Vec2 velocity = Upwards(Dice::Range(8.0F, kTopSpeed));
        balls.emplace_back(Launch({Dice::Range(-340.0F, 340.0F), -400}, velocity), Length(velocity));
    }
    std::size_t bounces = 0;
    // Stops at the wanted number of bounces. The frame limit keeps a run with too few from going
    // on for ever, and the check after the loop then fails.
    for (int frame = 0; frame < 60'000 && bounces < 100'000; ++frame) {
        Step();
        for (const auto& [ball, speed] : balls) {
            const Vec2 position = ball.Position();
            bounces += std::exchange(ball.ear->collisions, {}).size();
            ASSERT_TRUE(IsOnBoard(position));
            ASSERT_NEAR(Length(ball.body->Velocity()), speed, 4e-6);
            if (frame % 16 != 0) continue;
            for (const Vec2 square : squares) ASSERT_FALSE(Rect::Around(square, kCell + kRadius).Contains(position));
        }
    }
    EXPECT_GE(bounces, 100'000);
}

TEST_F(PhysicsTest, AFlatRowReflectsLikeAWallAndASeamCountsOnce) {
    for (int column = 0; column < 11; ++column) Square(CellAt(column, 5));
    const float face = CellAt(0, 5).y - kCell.y / 2 - kRadius;
    for (int shot = 0; shot < 1000; ++shot) {
        const Vec2 velocity = shot % 10 == 0 ? Vec2(0, 8) : Upwards(8);
        // Even shots aim exactly at the edge shared by two squares, odd ones up to 0.1 beside it.
        // The ball starts 24 units back along its path and flies about 17 a step, so four steps
        // cover the bounce and the way out.
        const Vec2 seam{CellAt(Dice::Range(2, 8), 0).x + kCell.x / 2 + (shot % 2 ? Dice::Range(-0.1F, 0.1F) : 0), face};
        const Ball ball = Launch(seam - velocity * 3.0F, velocity);
        Step(4);
        ASSERT_EQ(ball.ear->collisions.size(), 1);
        ASSERT_LT(Length(ball.body->Velocity() - Vec2(velocity.x, -velocity.y)), 1e-4F);
        ball.object->Destroy();
    }
}

TEST_F(PhysicsTest, ABallFirstBouncesWhereTheCastSaid) {
    BuildWalls();
    ScatterBlocks();
    for (int shot = 0; shot < 500; ++shot) {
        const Ball ball = Launch({Dice::Range(-340.0F, 340.0F), -400}, Upwards(8));
        const auto hit = Physics::CircleCast(ball.object->WorldPosition(), kRadius / kUiUnitsPerWorldUnit,
                                             ball.body->Velocity(), 1800, "Wall");
        for (int frame = 0; frame < 200 && ball.ear->collisions.empty(); ++frame) Step();
        // Both at(0) and value() throw when there was no bounce or no hit, so a shot that meets
        // nothing fails here too.
        ASSERT_LT(Length(ball.ear->collisions.at(0) - hit.value().point), 1e-3F);
        ball.object->Destroy();
    }
    EXPECT_FALSE(Physics::CircleCast({0, -2}, 0.04F, {0, 1}, 1800, "Other"));
}

TEST_F(PhysicsTest, NoSensorIsSkippedAndNoneIsImagined) {
    const auto sensor = Place("CircleCollider: {radius: 2, trigger: true}", {0, 0})->Add<Ear>();
    for (int shot = 0; shot < 1000; ++shot) {
        const Vec2 direction = Upwards(1);
        const bool shouldTouch = shot % 2 == 0;
        // The circles touch up to 5.12 + 2 = 7.12 between centres, so hits pass at 7.07 or less
        // and misses at 7.17. At 40 units a step a ball can jump over the whole sensor between two
        // positions, so looking only at where steps end would lose entries.
        const float miss = shouldTouch ? Dice::Range(0.0F, kRadius + 1.95F) : kRadius + 2.05F;
        const Vec2 start = Rotated(direction, 90) * miss - direction * Dice::Range(20.0F, 60.0F);
        const Ball ball = Launch(start, direction * kTopSpeed);
        Step(3);
        ASSERT_EQ(std::exchange(sensor->entries, 0), shouldTouch);
        ASSERT_EQ(ball.ear->entries, shouldTouch);
        ball.object->Destroy();
    }

    const Ball resting = Launch({1, 1}, {0, 0});
    Step(4);
    EXPECT_EQ(resting.ear->entries, 1);
    EXPECT_EQ(resting.ear->stays, 3);
}

TEST_F(PhysicsTest, ABallThatIsSwallowedBySlidingBlocksGetsOutAndStaysOnTheBoard) {
    BuildWalls();
    std::vector<Ball> balls;
    balls.reserve(100);
    for (int count = 0; count < 100; ++count) {
        // Half of the balls fly down and half up, because the factor -1 turns the downward
        // velocity round. They start at the heights that the blocks are about to fill.
        balls.push_back(Launch({Dice::Range(-354.0F, 354.0F), Dice::Range(100.0F, 438.0F)},
                               Rotated(Upwards(8), 180) * Vec2(0.5F, count % 2 ? 1 : -1)));
    }
    std::vector<Ref<SceneObject>> blocks;
    blocks.reserve(11 * 6);
    for (int cell = 0; cell < 11 * 6; ++cell) blocks.push_back(Square(CellAt(cell % 11, cell / 11)));

    for (int frame = 0; frame < 900; ++frame) {
        for (const auto& block : blocks)
            block->SetLocalPosition(block->LocalPosition() - Vec3(0, frame < 2 ? 2 : 0, 0));
        Step();
        for (const Ball& ball : balls) ASSERT_TRUE(IsOnBoard(ball.Position()));
    }
    // The six rows leave only 2.5 units at either side, too little for a ball, so one that has
    // been pushed out below can't get back up.
    for (const Ball& ball : balls) EXPECT_LT(ball.Position().y, CellAt(0, 5).y - kCell.y / 2);
}

TEST_F(PhysicsTest, LayersTriggersAndSwitchedOffCollidersLetBallsThrough) {
    Spawn("LayerRules: {balls: Balls, pass: [Hidden]}");
    Square({0, 0})->SetLayer("Hidden");
    Ball balls[4];
    for (Ball& ball : balls) ball = Launch({0, -60}, {0, 8});
    // Ball 0 stays on the layer whose rules let it pass Hidden. Balls 1 to 3 leave that layer, so
    // 2 and 3 get through only by their trigger and their disabled collider, and ball 1 has to
    // bounce.
    for (int index = 1; index < 4; ++index) balls[index].object->SetLayer("Searching");
    balls[2].object->Get<Collider>()->SetTrigger(true);
    balls[3].object->Get<Collider>()->SetEnabled(false);
    Step(10);
    for (int index = 0; index < 4; ++index) EXPECT_EQ(balls[index].Position().y > 0, index != 1) << index;

    balls[0].object->SetActive(false);
    EXPECT_EQ(balls[0].body->Velocity(), Vec2(0));
}

TEST_F(PhysicsTest, TheBallThatBreaksABlockHearsItAndTheNextDoesNot) {
    const auto block = Square({0, 0})->Add<Ear>();
    block->reaction = [&](SceneObject& ball) {
        // The velocity is already reflected when listeners are called. Both balls are under 7
        // units from the block and would reach it in the same step, so the second must notice that
        // it has gone.
        EXPECT_LT(ball.Get<Body>()->Velocity().y, 0);
        block->Object().SetActive(false);
        block->Object().Destroy();
        Launch({0, 0}, {1, 1});
    };
    const Ball first = Launch({-10, -45}, {0, 8});
    const Ball second = Launch({10, -45}, {0, 8});
    Step(2);
    EXPECT_EQ(first.ear->collisions.size(), 1);
    EXPECT_EQ(second.ear->collisions.size(), 0);
}

}  // namespace
}  // namespace zq
