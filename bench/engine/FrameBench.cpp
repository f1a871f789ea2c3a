#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/graphics/DrawList.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Painter.h"
#include "engine/ui/layout/UiRoot.h"
#include "engine/ui/tweens/Tween.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"

namespace zq {
namespace {

/// That many empty objects, spread over the screen.
std::vector<Ref<SceneObject>> Scatter(int count) {
    const Ref<SceneObject> root = SceneObject::Create("UI");
    root->Add<UiRoot>();
    for (int index = 0; index < count; ++index) {
        const int column = index % 40;
        const int row = index / 40;
        SceneObject::Create("", root)->SetLocalPosition(column * 15 - 300, row * 22 - 550);
    }
    return root->Children();
}

void RunFrame(Engine& engine, DrawList& list) {
    engine.Step();
    PaintScene(list);
    benchmark::DoNotOptimize(list.vertices.data());
}

/// Every object is a sprite on the screen, and a tween turns it.
void FrameOf2000Objects(benchmark::State& state) {
    Engine engine(Resources::DefaultFolder());
    for (const Ref<SceneObject>& object : Scatter(2000)) {
        object->Add<Sprite>()->SetImage({"balls", "ball_0"});
        const Ref<TweenRotation> tween = object->Add<TweenRotation>();
        tween->to = 360;
        tween->style = Tween::Style::Loop;
    }
    DrawList list;
    RunFrame(engine, list);
    for ([[maybe_unused]] auto iteration : state) RunFrame(engine, list);
    state.SetLabel("target: at most 500 us");
}
BENCHMARK(FrameOf2000Objects)->Unit(benchmark::kMicrosecond);

/// Each label is given a text in every frame: the same one, or with the argument 1 a new one.
void FrameOf100Labels(benchmark::State& state) {
    Engine engine(Resources::DefaultFolder());
    std::vector<Ref<Label>> labels;
    for (const Ref<SceneObject>& object : Scatter(100)) labels.push_back(object->Add<Label>());
    DrawList list;
    std::int64_t score = 1000;
    const auto showScore = [&] {
        score += state.range();
        for (const Ref<Label>& label : labels) label->SetText(std::to_string(score));
        RunFrame(engine, list);
    };
    showScore();
    for ([[maybe_unused]] auto iteration : state) showScore();
    state.SetLabel(state.range() == 0 ? "unchanged" : "all changed");
}
BENCHMARK(FrameOf100Labels)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zq
