#include <algorithm>

#include <benchmark/benchmark.h>

#include "GameBench.h"
#include "engine/graphics/DrawList.h"
#include "engine/ui/Painter.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/popups/shop/BallUI.h"
#include "game/popups/shop/ScriptPopupShopLite.h"

namespace zq {
namespace {

/// The largest of the shops' lists: opening it, and then scrolling through all its 44 slots.
void TheBallShop(benchmark::State& state) {
    constexpr int kScrollFrames = 100;
    DrawList list;
    const auto frame = [&] {
        TheGame().Step();
        PaintScene(list);
    };
    TheGame().LoadScene("MainScene");
    TheGame().Wait(2);
    frame();

    double opening = 0;
    std::vector<double> scrolling;
    for ([[maybe_unused]] auto iteration : state) {
        Ref<SceneObject> shop;
        opening = std::max(opening, Milliseconds([&] {
                               shop = TheGame().Open("Prefabs/Ui_Popup/PopupShopLite");
                               shop->Get<ScriptPopupShopLite>()->OpenBallTab();
                               frame();
                               frame();
                           }));
        TheGame().Wait(0.5);
        const Ref<ScrollView> view = shop->GetBelow<BallUI>()->Object().GetBelow<ScrollView>();
        for (int step = 1; step <= kScrollFrames; ++step) {
            view->ScrollTo(static_cast<float>(step) / kScrollFrames);
            scrolling.push_back(Milliseconds(frame));
        }
        shop->Destroy();
    }
    state.counters["slowest_opening_ms"] = opening;
    std::sort(scrolling.begin(), scrolling.end());
    state.counters["median_scroll_ms"] = scrolling.at(scrolling.size() / 2);
    state.counters["slowest_scroll_ms"] = scrolling.back();
    state.SetLabel("targets: 50 ms, 2 ms");
}
BENCHMARK(TheBallShop)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zq
