#pragma once

#include <algorithm>

#include <benchmark/benchmark.h>

#include "GameBench.h"
#include "engine/graphics/DrawList.h"
#include "engine/ui/Painter.h"
#include "engine/ui/controls/ScrollView.h"

namespace zq {

/// Opens a popup over the main scene, and then scrolls through all of a list in it. `fill` answers that list's view.
inline void OpenAndScroll(benchmark::State& state, std::string_view templatePath,
                          const std::function<Ref<ScrollView>(SceneObject&)>& fill) {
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
        Ref<SceneObject> popup;
        Ref<ScrollView> view;
        opening = std::max(opening, Milliseconds([&] {
                               popup = TheGame().Open(templatePath);
                               view = fill(*popup);
                               frame();
                               frame();
                           }));
        TheGame().Wait(0.5);
        for (int step = 1; step <= kScrollFrames; ++step) {
            view->ScrollTo(static_cast<float>(step) / kScrollFrames);
            scrolling.push_back(Milliseconds(frame));
        }
        popup->Destroy();
    }
    state.counters["slowest_opening_ms"] = opening;
    std::sort(scrolling.begin(), scrolling.end());
    state.counters["median_scroll_ms"] = scrolling.at(scrolling.size() / 2);
    state.counters["slowest_scroll_ms"] = scrolling.back();
    state.SetLabel("targets: 50 ms, 2 ms");
}

}  // namespace zq
