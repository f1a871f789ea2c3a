#include "base/TextHash.h"
#include "pack/Packers.h"

namespace zq::pack {
namespace {

/// What the game tests for changes: the ball prices, and the boards that both sides of a duel must share.
bool IsGuarded(std::string_view path) {
    return path == "Json/BallProduct.json" || path.starts_with("Json/PVP_Map/");
}

Files DigestsOf(const Files& packaged) {
    Files digests;
    for (const auto& [path, bytes] : packaged) {
        if (IsGuarded(path)) digests["digests/" + path] = std::to_string(TextHash(bytes));
    }
    return digests;
}

}  // namespace

void PlanDigests(Plan& plan) {
    plan.derivations.emplace_back(DigestsOf);
}

}  // namespace zq::pack
