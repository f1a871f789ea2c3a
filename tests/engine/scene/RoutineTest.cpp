/*
 * Checks when coroutine routines step, how long their waits last and what ends them. The fixture's
 * small routines are started on a Probe, Step advances the frames, and the tests look at the
 * handle, a counter or the error log. Nest wraps a routine in another, so that several tests also
 * cover a routine that is awaited by its parent.
 */
#include "EngineTest.h"
#include "engine/scene/Calendar.h"
#include "engine/scene/Time.h"
#include "scene/Probe.h"

namespace zq {
namespace {

using test::Probe;

class RoutineTest : public test::EngineTest {
protected:
    Ref<Probe> NewOwner() { return SceneObject::Create("Owner")->Add<Probe>(); }

    // Gives up at 1000, so a routine that never ends yields a wrong count and not a hang.
    int FramesUntilEnd(const RoutineHandle& routine) {
        int frames = 0;
        for (; routine.IsRunning() && frames < 1000; ++frames) Step();
        return frames;
    }

    /// Calls `action` once a frame. The token shows whether the routine's frame still exists.
    Routine EveryFrame(std::function<void()> action, std::shared_ptr<int> /*token*/ = {}) {
        // The action and the token are parameters by value, so they live in the coroutine frame
        // and are released with it. A reference to a caller's temporary would dangle after the
        // first co_await.
        for (;;) {
            action();
            co_await NextFrame();
        }
    }

    Routine Nest(Routine inner) { co_await inner; }

    Routine Repeat(int times, Wait (*wait)(double), double seconds) {
        while (times-- > 0) co_await wait(seconds);
    }
};

TEST_F(RoutineTest, TheFirstStepRunsAtOnceAndTheSecondInTheNextFrame) {
    const auto owner = NewOwner();
    std::vector<std::int64_t> frames;
    owner->hooks["start"] = [&] { owner->Start(Nest(EveryFrame([&] { frames.push_back(Time::Frame()); }))); };
    Step(3);
    EXPECT_THAT(frames, testing::ElementsAre(1, 2, 3));
}

TEST_F(RoutineTest, ScaledWaitsCarryTheirRemainderAndUnscaledOnesDoNot) {
    const auto owner = NewOwner();
    // Nine waits of 0.12 s are 1.08 s, or 64.8 frames at 60 a second, hence 65 when the remainder
    // carries over. Without that, each wait of 7.2 frames rounds up to 8, which makes 72.
    EXPECT_EQ(FramesUntilEnd(owner->Start(Repeat(9, WaitForSeconds, 0.12F))), 65);
    EXPECT_EQ(FramesUntilEnd(owner->Start(Repeat(9, WaitForUnscaledSeconds, 0.12F))), 72);

    Time::SetScale(0);
    Calendar::Set({2027, 1, 4, 23, 59, 59});
    const RoutineHandle frozen = owner->Start(Repeat(1, WaitForSeconds, 0.1F));
    EXPECT_EQ(FramesUntilEnd(owner->Start(Repeat(11, WaitForUnscaledSeconds, 0.1F))), 66);
    EXPECT_TRUE(frozen.IsRunning());
    // The 66 frames last 1.1 s, which takes the calendar past midnight although the time scale is
    // 0.
    EXPECT_EQ(Calendar::UtcNow().Day(), 5);
}

TEST_F(RoutineTest, ARoutineThatIsEndedDuringItsOwnStepFinishesThatStepAndIsFreed) {
    using Ending = std::function<void(Probe&, RoutineHandle)>;
    const Ending endings[] = {
        [](Probe&, const RoutineHandle& self) { self.Stop(); },
        [](Probe& owner, const RoutineHandle&) { owner.StopAllRoutines(); },
        [](Probe& owner, const RoutineHandle&) { owner.Object().Destroy(); },
        [](Probe& owner, const RoutineHandle&) { owner.Remove(); },
        [](Probe& owner, const RoutineHandle&) {
            owner.Object().SetActive(false);
            owner.Object().SetActive(true);
        },
    };
    for (const Ending& end : endings) {
        const auto owner = NewOwner();
        const auto token = std::make_shared<int>();
        RoutineHandle self;
        const auto step = [&] {
            // The counter is 0 in the step that Start runs itself, when self hasn't been assigned
            // yet. The ending therefore comes in the next frame, and the increment after it shows
            // that the step was finished.
            if (*token == 1) end(*owner, self);
            ++*token;
        };
        self = owner->Start(Nest(EveryFrame(step, token)));
        Step(3);
        EXPECT_EQ(*token, 2);
        // The lambda holds the token by reference, so only a surviving coroutine frame could keep
        // a second count.
        EXPECT_EQ(token.use_count(), 1);
    }
}

Routine Follow(RoutineHandle other, bool& hasFollowed) {
    co_await other;
    hasFollowed = true;
}

TEST_F(RoutineTest, WaitingOnAnotherObjectsRoutineEndsWhenThatObjectDies) {
    const auto worker = NewOwner();
    const auto waiter = NewOwner();
    bool hasFollowed = false;
    waiter->Start(Follow(worker->Start(EveryFrame([] {})), hasFollowed));
    // Disabling a behaviour leaves its routines alive, unlike deactivating its object. The waiter
    // even gets its answer while it is disabled.
    waiter->SetEnabled(false);
    worker->SetEnabled(false);
    Step(2);
    EXPECT_FALSE(hasFollowed);

    worker->Object().Destroy();
    Step(2);
    EXPECT_TRUE(hasFollowed);
}

TEST_F(RoutineTest, AnExceptionUnwindsTheNestAndIsLoggedOnce) {
    const auto owner = NewOwner();
    const RoutineHandle routine = owner->Start(Nest(EveryFrame([] {
        if (Time::Frame() == 1) throw std::runtime_error("broken");
    })));
    Step(2);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("a routine of Probe on Owner: broken")));
}

}  // namespace
}  // namespace zq
