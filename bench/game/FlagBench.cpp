#include "ListBench.h"

namespace zq {
namespace {

void TheFlagChooser(benchmark::State& state) {
    OpenAndScroll(state, "Prefabs/Ui_Popup/PopupFlag", [](SceneObject& popup) { return popup.GetBelow<ScrollView>(); });
}
BENCHMARK(TheFlagChooser)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zq
