/*
 * Tests the shot itself: aiming, launch rhythm, flight, recall, the end of the turn and the number
 * of balls that take part. Shots are made by pointer as a player would, while pauses, recalls and
 * doublings are called on the ball manager directly. Timing is measured in scaled game time
 * against the gap of 0.12 seconds between launches. Several tests act between press and release or
 * during the launches, where the order of the calls is the point of the test.
 */
#include <cmath>
#include <set>

#include "base/Numbers.h"
#include "engine/audio/SoundOutput.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Dice.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/gameplay/aim/ArrowLiner.h"
#include "game/gameplay/blocks/Block.h"
#include "gameplay/BoardTest.h"

namespace zq::test {
namespace {

using Shot = BoardTest;

// Keeps the ball's centre at its first collision: the contact point moved out along the normal by
// the ball's radius. Later contacts are ignored until the test resets it.
struct FirstContact : Behaviour, ContactListener {
    void OnCollision(const Contact& contact) override {
        if (!centre) centre = contact.point + contact.normal * 0.04F;
    }
    std::optional<Vec2> centre;
};

/// The pitches that hits are started at.
class HitListener : public SoundOutput {
public:
    explicit HitListener(std::vector<float>& pitches) : m_pitches(pitches) {}

    void Load(const SoundClip&, const Wave&) override {}
    void Start(Mixer::VoiceId, const SoundClip& clip, Mixer::Settings settings) override {
        // Other sounds of the board are skipped, as only the hits form the tune.
        if (clip.name == "board/hit") m_pitches.push_back(settings.pitch);
    }
    void Adjust(Mixer::VoiceId, Mixer::Settings) override {}
    void Stop(Mixer::VoiceId) override {}
    void SetPaused(bool) override {}

private:
    // A reference, because the mixer takes over the listener and the test could not ask it for the
    // pitches afterwards.
    std::vector<float>& m_pitches;
};

TEST_F(Shot, AStreamOfBallsPlaysARunOnTheScaleAsTheMusicTunesIt) {
    std::vector<float> pitches;
    // The blocks have 9999 hit points, so the full row stays whole and each of the 24 balls has
    // something to hit.
    Play({{"###########"}, 9999, 24});
    Mixer::Current().UseOutput(std::make_unique<HitListener>(pitches));
    PlayTurn();
    std::set<int> semitones;
    for (const float pitch : pitches) {
        // An octave is 1200 cents and a semitone 100. A pitch of 1.4983 gives 700 cents, semitone
        // 7. A pure fifth of 1.5 gives 702 and would miss the tolerance of 1 cent.
        const double cents = 1200 * std::log2(pitch);
        semitones.insert(RoundToInt(cents / 100));
        EXPECT_NEAR(cents, 100 * RoundToInt(cents / 100), 1);
    }
    // The notes of a major pentatonic scale; all five must sound and no other.
    EXPECT_EQ(semitones, (std::set<int>{0, 2, 4, 7, 9}));
}

TEST_F(Shot, ABallFirstBouncesWhereTheAimLineShowedAndLeavesAlongIt) {
    Random random(5);
    for (int board = 0; board < 6; ++board) {
        // Nine rows leave the lowest ones free. Of the 23 characters to draw from 15 are dots, so
        // about a third of the cells are filled.
        Drawing drawing{.rows = std::vector<std::string>(9), .column = random.Range(0, 11)};
        for (std::string& row : drawing.rows) {
            while (row.size() < 11) row += "#1234HTU..............."[random.Range(0, 23)];
        }
        Play(drawing);
        const Ref<Ball> ball = Balls().normalBalls[0];
        const Ref<FirstContact> contact = ball->Object().Add<FirstContact>();
        for (int shot = 0; shot < 15; ++shot) {
            Aim(random.Range(-82.0F, 82.0F));
            // The prediction is read before the release: "Cap" stands where the ball's centre
            // should be at the bounce, and "Onwards" is turned the way it should leave.
            const Vec2 ghost = Balls().ArrowMaker->Object().Child("Cap")->WorldPosition();
            const Vec2 onwards = Rotated({0, 1}, Balls().ArrowMaker->Object().Child("Onwards")->WorldRotation());
            // Cleared just before the release, since the ball has collided in earlier shots too.
            contact->centre.reset();
            game->Up();
            Await([&] { return contact->centre.has_value(); }, "the bounce");
            ASSERT_LT(Length(*contact->centre - ghost), 1e-3F);
            // Unless it met a second face within the same step.
            if (Length(Vec2(ball->Object().WorldPosition()) - ghost) < 0.02F)
                EXPECT_GT(Dot(Normalized(ball->Velocity()), onwards), 0.999F);
            // A recall with false does not count as a turn, so the rows stay and the next shot
            // meets the same board.
            Balls().ReturnAllBall(false);
        }
    }
}

TEST_F(Shot, ATouchAimIsCalledOffBelowTheBallAndByAPause) {
    Play({{"#"}});
    // Angles beyond 90 degrees to either side point below the ball. The release must then neither
    // shoot nor leave the arrow showing.
    for (const float degrees : {100.0F, -92.0F}) {
        Aim(degrees);
        game->Up();
        EXPECT_EQ(Balls().GameState(), TurnState::WAIT) << degrees;
        EXPECT_FALSE(Balls().ArrowMaker->Object().IsActive());
    }
    Aim(10);
    // The popup opens between press and release, so the release must not turn its state into a
    // shot.
    Balls().SetGameState(TurnState::POPUP);
    game->Up();
    EXPECT_EQ(Balls().GameState(), TurnState::POPUP);
}

TEST_F(Shot, TheBarLeansTheShotAndNeverShootsUnderAPopup) {
    Play({{"#"}});
    const Vec2 bar = Look().FindControl("ShootingBar")->rect.Centre();
    game->Down(bar);
    Balls().SetGameState(TurnState::POPUP);
    game->Up();
    EXPECT_EQ(Balls().GameState(), TurnState::POPUP);
    Balls().SetGameState(TurnState::WAIT);
    // Gives the game one step in the waiting state before the bar is pressed again.
    game->Step();

    game->Down(bar);
    game->Move({360 + 105, bar.y});
    game->Up();
    // Angles count to the left, so dragging the bar to the right leans the shot to -45 degrees.
    EXPECT_NEAR(SignedAngle({0, 1}, Balls().normalBalls[0]->Velocity()), -45, 0.01);
}

TEST_F(Shot, ThePaceSetsRhythmAndSpeedAndAPauseLosesNeither) {
    Play({{"#"}, 100, 10});
    // Ten balls have nine gaps: 9 times 0.12 is 1.08 seconds. The fast pace halves the gap and
    // doubles the speed.
    for (const auto& [pace, seconds, speed] :
         {std::tuple(BallShootType::NORMAL, 1.08, 8.0F), {BallShootType::ACCEL, 0.54, 16.0F}}) {
        Balls().SetShootType(pace);
        Shoot(20);
        const double start = Time::Scaled();
        Await([] { return Balls().normalBalls.back()->isRunning; }, "the last launch");
        EXPECT_NEAR(Time::Scaled() - start, seconds, Time::kStep);

        const Ref<Ball> ball = Balls().normalBalls.back();
        const Vec3 position = ball->Object().LocalPosition();
        Balls().StopAllBall();
        // Stopping twice must not store the standing ball's zero speed over the real one, which a
        // single PlayAllBall has to bring back.
        Balls().StopAllBall();
        game->Wait(1);
        Balls().PlayAllBall();
        EXPECT_EQ(ball->Object().LocalPosition(), position);
        EXPECT_NEAR(Length(ball->Velocity()), speed, 1e-4);
        AwaitTurnEnd();
    }
}

TEST_F(Shot, TheFirstBallDownMarksTheNextLaunchPoint) {
    Play({{"#"}, 100, 5});
    PlayTurn(-10);
    // Up to the ceiling and down to the floor, less the ball's radius at each.
    const float rise = (444 + 406 - 5.12F) + (444 + 416 - 2 * 5.12F);
    // The way up and down is about 1695 units, which at 10 degrees leads some 299 to the right.
    EXPECT_NEAR(Balls().shootPoint.x, rise * std::tan(10 * kRadiansPerDegree), 3);
    EXPECT_EQ(Balls().ShootArrow->LocalPosition().x, Balls().shootPoint.x);
    // The other four balls must not be left lying beside the one that marks the launch point.
    EXPECT_EQ(Balls().ballTransform->GetAllBelow<Ball>().size(), 1);
}

TEST_F(Shot, ARecallStopsTheLaunchesAndLeavesNothingInTheWayOfTheNextShot) {
    Play({{"#"}, 100, 6});
    // Once the recall comes in the middle of the launches, once when all six balls are up.
    for (const int launched : {2, 6}) {
        Shoot();
        AwaitBallsInFlight(launched);
        Balls().ReturnAllBall(false);
        // Longer than four launch gaps, so a launch that the recall failed to cancel would show in
        // the count.
        game->Wait(0.5);
        EXPECT_EQ(Balls().BallsInFlight(), 0);
        EXPECT_EQ(TextOf("BallCount"), "x6");

        game->Tap(Look().FindControl("ShootingBar")->rect.Centre());
        AwaitBallsInFlight(6);
        Balls().ReturnAllBall(true);
        game->Wait(0.5);
    }
    // Four recalls but two turns: only those with true end one.
    EXPECT_EQ(Board().Turn, 2);
}

TEST_F(Shot, AtMost120BallsFlyAndEveryOneIsCountedDown) {
    Play({{"#"}, 9999, 150});
    // Quicker launches and a very flat shot keep enough balls in the air at once to reach the
    // limit.
    GlobalDefines::g_BallDelay = 0.05F;
    Shoot(82);
    int most = 0;
    // The lambda notes the highest count each time it is asked and returns only the part after the
    // comma.
    Await([&] { return most = std::max(most, Balls().BallsInFlight()), Balls().GameState() != TurnState::SHOOT; },
          "the turn's end", 120);
    // Exactly 120 out of 150 shows both that the limit is reached and that it holds.
    EXPECT_EQ(most, 120);
    EXPECT_EQ(Balls().ballCountInField, 0);
}

TEST_F(Shot, ATurnDoesNotEndWhileDoubledBallsWaitToLeave) {
    // The dead item lies right above the launch point, so each ball dies before the next one
    // leaves. Between launches no ball is in flight, which must not be taken for the end of the
    // turn.
    Play({{"#", "", "", "", "", "", "", "", "", "", ".....k"}, 100, 2});
    Balls().ApplyDoubleBalls();
    EXPECT_EQ(TextOf("BallCount"), "x4");
    Shoot();
    const double start = Time::Scaled();
    Await([] { return Board().Turn == 1; }, "the turn's end");
    // Two balls doubled are four, and the last leaves after three gaps, 0.36 seconds. The doubling
    // is over with the turn.
    EXPECT_GT(Time::Scaled() - start, 3 * 0.12);
    EXPECT_EQ(TextOf("BallCount"), "x2");
}

TEST_F(Shot, OwnedBallsJoinOnlyLargerStagesAlsoWhenBoughtOrDoubledMeanwhile) {
    OwnBall(Ball::SkillType::NONE);
    Play({{"#"}, 100, 30});
    EXPECT_EQ(TextOf("BallCount"), "x30");
    OwnBall(Ball::SkillType::NONE);
    Balls().ApplyDoubleBalls();

    // The larger stage takes in both owned balls and starts without the doubling applied in the
    // small one.
    Balls().MakeNewGame(99);
    const int plain = Board().nowMap.ballLife;
    EXPECT_EQ(TextOf("BallCount"), "x" + std::to_string(plain + 2));
    Balls().ApplyDoubleBalls();
    Balls().ReleaseDoubleBalls();
    OwnBall(Ball::SkillType::NONE);
    Balls().ApplyDoubleBalls();
    // The third ball is bought after a doubling was released, and the new doubling must include
    // it: twice the plain balls and three.
    EXPECT_EQ(TextOf("BallCount"), "x" + std::to_string(2 * (plain + 3)));
}

TEST_F(Shot, ABallBoughtDuringClassicJoinsAtOnceInEitherGameScene) {
    for (const std::string scene : {"GameScene_stage", "GameScene"}) {
        PlayClassic(scene);
        // Read anew for each scene, since the ball bought in the first round still belongs to the
        // player in the second.
        const int balls = ParseInt(TextOf("BallCount").substr(1));
        OwnBall(Ball::SkillType::NONE);
        EXPECT_EQ(TextOf("BallCount"), "x" + std::to_string(balls + 1)) << scene;
        Shoot();
        AwaitBallsInFlight(balls + 1);
        AwaitTurnEnd();
        EXPECT_EQ(Balls().invenBalls.size(), Player().GetInvenBallCount()) << scene;
    }
}

TEST_F(Shot, ShieldedBallsAndTheirCopiesSurviveOneTouchOfTheFloor) {
    Play({{"#"}});
    Shoot();
    const auto drop = [](const char* path) {
        const Ref<Ball> ball = LoadTemplate(path)->Instantiate(Balls().ballTransform)->Get<Ball>();
        // Balls made from a template are scaled by hand here, as they did not come through a
        // launch.
        ball->Object().SetLocalScale(Vec3(20));
        return ball;
    };
    const Ref<Ball> shielded = drop("board/balls/BounceBall");
    Balls().MakeCopyBall(*shielded);
    const Ref<Ball> copy = Balls().dividedBalls.at(0);
    const Ref<Ball> vanishing = drop("board/balls/CopyBall");
    for (const Ref<Ball>& ball : {shielded, copy, vanishing}) ball->DownTrigger();
    // Removed balls vanish with the next step, so their references are tested only after it.
    game->Step();
    EXPECT_TRUE(shielded.As<BounceBall>()->Bounced);
    EXPECT_FALSE(vanishing);

    // The shield is used up by the first touch, so the second one removes the copy. The shielded
    // ball is still there, and the turn goes on.
    copy->DownTrigger();
    game->Step();
    EXPECT_FALSE(copy);
    EXPECT_EQ(Balls().GameState(), TurnState::SHOOT);
}

}  // namespace
}  // namespace zq::test
