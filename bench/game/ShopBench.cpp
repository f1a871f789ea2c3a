#include "ListBench.h"
#include "game/popups/shop/BallUI.h"
#include "game/popups/shop/ScriptPopupShopLite.h"

namespace zq {
namespace {

/// The largest of the shops' lists, with its 44 slots.
void TheBallShop(benchmark::State& state) {
    OpenAndScroll(state, "Prefabs/Ui_Popup/PopupShopLite", [](SceneObject& shop) {
        shop.Get<ScriptPopupShopLite>()->OpenBallTab();
        return shop.GetBelow<BallUI>(SceneObject::Inactive::Include)->Object().GetBelow<ScrollView>();
    });
}
BENCHMARK(TheBallShop)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zq
