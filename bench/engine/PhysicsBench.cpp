/*
 * Times the physics step alone, with 120 and with 1200 balls moving in a closed box below a grid
 * of blocks. The fixed seed comes before the balls are placed, so repeated runs start alike. One
 * whole engine step runs before the timed loop, and the balls then carry their motion from each
 * measured step into the next.
 */
#include "engine/physics/Physics.h"

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Dice.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Screen.h"

namespace zq {
namespace {

Ref<SceneObject> Place(Ref<SceneObject> parent, Vec2 position) {
    const Ref<SceneObject> object = SceneObject::Create("", parent);
    object->SetLocalPosition({position, 0});
    return object;
}

/// Eleven full rows, with all the balls rattling in the two rows between them and the floor.
void PhysicsStep(benchmark::State& state) {
    Engine engine(Resources::DefaultFolder());
    Dice::Seed(1);
    const Ref<SceneObject> root = Place({}, {0, 0});
    root->SetLocalScale(Vec3(1 / kUiUnitsPerWorldUnit));
    const Ref<SceneObject> board = Place(root, {0, 40});

    // Each wall is 1000 across, so its inner face lies 500 from its centre: sides at -360 and 360,
    // top at 444, floor at -416.
    for (const Vec2 wall : {Vec2(-860, 0), Vec2(860, 0), Vec2(0, 944), Vec2(0, -916)}) {
        Place(board, wall)->Add<BoxCollider>()->size = Vec2(1000);
    }
    // Row 0 touches the top wall at 411 + 33 = 444; row 10 ends at -249 - 33 = -282, 134 above the
    // floor.
    for (int cell = 0; cell < 11 * 11; ++cell) {
        Place(board, {-325 + cell % 11 * 65, 411 - cell / 11 * 66})->Add<BoxCollider>()->size = {65, 66};
    }
    for (int count = 0; count < state.range(); ++count) {
        const Ref<SceneObject> ball = Place(board, {Dice::Range(-340.0F, 340.0F), Dice::Range(-400.0F, -300.0F)});
        const Ref<Body> body = ball->Add<Body>();
        ball->Add<CircleCollider>()->radius = 5.12F;
        body->SetVelocity(Rotated({0, 8}, Dice::Range(-83.0F, 83.0F)));
    }

    engine.Step();
    for ([[maybe_unused]] auto iteration : state) Physics::Current().Step();
    state.SetLabel(state.range() == 120 ? "target: at most 50 us" : "target: at most 12 times the step with 120 balls");
}
BENCHMARK(PhysicsStep)->Arg(120)->Arg(1200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zq
