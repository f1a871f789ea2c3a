/*
 * Checks easing curves by sampling them directly, and tweens, group players and keyed clips by
 * stepping frames and comparing positions. Sixty frames make a second, so a mover that goes from
 * 10 to 70 in one second covers one unit a frame.
 */
#include "engine/ui/tweens/Tween.h"

#include "engine/scene/Time.h"
#include "engine/ui/tweens/ClipPlayer.h"
#include "engine/ui/tweens/TweenPlayer.h"
#include "engine/ui/widgets/Widget.h"
#include "ui/UiTest.h"

namespace zq::test {
namespace {

class Tweens : public UiTest {
protected:
    /// From x = 10 to 70 in one second.
    Ref<TweenPosition> Mover(const std::string& settings) const {
        return Show("{ TweenPosition: { from: [10, 0], to: [70, 0], " + settings + " } }")->Get<TweenPosition>();
    }
    static float X(Ref<Behaviour> mover) { return mover->Object().LocalPosition().x; }
};

TEST(EasingCurves, RunFromStartToEndWithoutAJump) {
    // The loop relies on EaseInOutElastic being the last enumerator; a curve added after it would
    // go unchecked.
    for (int number = 0; number <= static_cast<int>(Easing::Ease::EaseInOutElastic); ++number) {
        float last = 0;
        for (int step = 0; step <= 2000; ++step) {
            const float value = Easing::Evaluate(static_cast<Easing::Ease>(number), 0, 1, step / 2000.0F);
            ASSERT_NEAR(value, last, 0.04) << "curve " << number << " at step " << step;
            last = value;
        }
        EXPECT_EQ(last, 1);
    }
    // The cubic gives 1 - 0.5 * 0.5 * 0.5 = 0.875, and 8 + 0.875 * 8 = 15. The bounce mirrors its
    // outward curve, which is 0.75 at 1.5 / 2.75, so 0.25 is left.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Easing::Ease::EaseOutCubic, 8, 16, 0.5F), 15);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Easing::Ease::EaseInBounce, 0, 1, 1 - 1.5F / 2.75F), 0.25F);
}

TEST_F(Tweens, OneHoldsItsStartDuringTheDelayAndEndsOnTime) {
    // At scale 0 only the tween on scaled time stands still. The other ends on frame 90, after 30
    // of delay and 60 of motion.
    Time::SetScale(0);
    const Ref<Tween> tween = Mover("delay: 0.5");
    const Ref<Tween> scaled = Mover("scaledTime: true");
    int ends = 0;
    tween->onFinished.Add(tween, [&] { ++ends; });
    EXPECT_EQ(X(tween), 10);

    Step(29);
    EXPECT_EQ(X(tween), 10);
    Step(60);
    EXPECT_TRUE(tween->IsEnabled());
    Step();
    EXPECT_FALSE(tween->IsEnabled());
    Step(5);
    EXPECT_EQ(X(tween), 70);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(X(scaled), 10);
}

TEST_F(Tweens, DirectionAndEndsMayChangeOnTheWay) {
    const Ref<TweenPosition> tween = Mover("duration: 1");
    Step(30);
    tween->PlayReverse();
    Step(15);
    EXPECT_NEAR(X(tween), 25, 0.01);
    // The start moves while the tween runs back to it, and the tween must land on the new value.
    tween->from.x = -100;
    Step(15);
    EXPECT_EQ(X(tween), -100);
    EXPECT_FALSE(tween->IsEnabled());
}

TEST_F(Tweens, EachStyleIsWhereItShouldBeAfterALapAndAQuarter) {
    // 75 frames are 1.25 laps: the loop is a quarter in, at 10 + 15 = 25, and the ping-pong a
    // quarter back, at 70 - 15 = 55.
    const std::pair<const char*, float> cases[] = {
        {"style: once", 70}, {"style: loop", 25}, {"style: ping_pong", 55}, {"duration: 0", 70}};
    for (const auto& [settings, x] : cases) {
        const Ref<Tween> tween = Mover(settings);
        Step(75);
        EXPECT_NEAR(X(tween), x, 0.05) << settings;
    }
}

TEST_F(Tweens, AFinishHandlerMayRestartOrDestroyItsTween) {
    const Ref<Tween> tween = Mover("duration: 0.1");
    int ends = 0;
    // Two restarts make three runs of 6 frames, which fit into the 30 below.
    tween->onFinished.Add(tween, [&] { ++ends < 3 ? tween->Restart() : tween->Object().Destroy(); });
    Step(30);
    EXPECT_EQ(ends, 3);
    EXPECT_FALSE(tween);
}

TEST_F(Tweens, APlayerWaitsForTheLongestOfItsOwnGroup) {
    const Ref<SceneObject> root = Show(R"(
        TweenPlayer: { group: 1 }
        children:
          - { TweenRotation: { group: 1, duration: 0.1, enabled: false } }
          - { TweenRotation: { group: 1, duration: 0.5, enabled: false } }
          - { TweenRotation: { group: 1, style: loop, enabled: false } }
          - { TweenRotation: { group: 2, enabled: false } }
          - { TweenRotation: { group: 1, enabled: false }, TweenPlayer: { group: 1 } })");
    const Ref<TweenPlayer> player = root->Get<TweenPlayer>();
    player->onFinished.Add(player, [&] { root->Destroy(); });
    player->PlayForward();

    std::string running;
    for (const Ref<Tween>& tween : root->GetAllBelow<Tween>()) running += tween->IsEnabled() ? '1' : '0';
    // The fourth tween is in another group, and the fifth belongs to the player on its own object.
    // The loop runs but does not hold up the finish, which comes with the 0.5-second tween on
    // frame 30.
    EXPECT_EQ(running, "11100");
    Step(29);
    EXPECT_TRUE(root);
    Step();
    EXPECT_FALSE(root);
}

TEST_F(Tweens, AClipShowsItsFirstKeyAtOnceAndEndsOnItsLast) {
    const Ref<SceneObject> root = Show(R"(
        ClipPlayer:
          autoplay: enter
          clips: { enter: [{ target: Card, property: x, keys: [[0.5, -100], [1, 0, EaseInQuad]] }] }
        children: [{ name: Card, at: [55, 0] }])");
    EXPECT_EQ(root->Get<ClipPlayer>()->Length(), 1);
    EXPECT_EQ(root->Child(0)->LocalPosition().x, -100);
    // Frame 45 is half-way between the keys at 0.5 and 1; the quadratic ease gives 0.25 there, so
    // x is -100 + 25 = -75.
    Step(45);
    EXPECT_NEAR(root->Child(0)->LocalPosition().x, -75, 0.1);
    Step(16);
    EXPECT_EQ(root->Child(0)->LocalPosition().x, 0);
    EXPECT_FALSE(root->Get<ClipPlayer>()->IsPlaying());
}

}  // namespace
}  // namespace zq::test
