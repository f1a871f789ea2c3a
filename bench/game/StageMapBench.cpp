#include <algorithm>

#include <benchmark/benchmark.h>

#include "GameBench.h"
#include "engine/graphics/DrawList.h"
#include "engine/ui/Painter.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/frame/main/MainBGUI.h"
#include "game/player/PlayerManager.h"
#include "game/screens/map/StageUI.h"

namespace zq {
namespace {

/// End to end at 40 units a frame, over cleared stages, which have the most to draw.
void ScrollingTheStageMap(benchmark::State& state) {
    TheGame().LoadScene("MainScene");
    if (const Ref<MainBGUI> title = SceneObject::FindFirst<MainBGUI>()) title->EnterToMain();
    TheGame().Wait(2);
    PlayerManager::Instance()->clearStar.assign(StageUI::StageCount(), 3);
    PlayerManager::Instance()->stageMark = StageUI::StageCount();
    const Ref<ScrollView> view = SceneObject::FindFirst<StageUI>()->Get<ScrollView>();

    DrawList list;
    PaintScene(list);
    std::vector<double> frames;
    for ([[maybe_unused]] auto iteration : state) {
        view->ScrollTo(static_cast<float>(frames.size()) / static_cast<float>(state.max_iterations - 1));
        frames.push_back(Milliseconds([&] {
            TheGame().Step();
            PaintScene(list);
        }));
    }
    state.counters["slowest_ms"] = std::ranges::max(frames);
    state.counters["draw_calls"] = static_cast<double>(list.batches.size());
    state.SetLabel("target: every frame under 2 ms");
}
BENCHMARK(ScrollingTheStageMap)->Iterations(400)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zq
