#include <array>

#include "ListBench.h"
#include "game/popups/ranking/ScriptPopupRanking.h"

namespace zq {
namespace {

void AHundredRatings(benchmark::State& state) {
    constexpr std::array kFlags{"kr", "de", "br", "jp", "us"};
    std::string page = "50:1500|100|100|";
    for (std::size_t row = 0; row < 100; ++row) {
        page += fmt::format("Stargazer{}|{}|{}|", row, 2000 - row * 7, kFlags.at(row % kFlags.size()));
    }
    OpenAndScroll(state, "Prefabs/Ui_Popup/PopupRanking", [&](SceneObject& ranking) {
        NetSender(ranking.Get<ScriptPopupRanking>()).Tell(MSG_TYPE::RANK_MY, page);
        return ranking.GetBelow<ScrollView>();
    });
}
BENCHMARK(AHundredRatings)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zq
