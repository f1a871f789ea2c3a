#include "game/player/PlayerManager.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Numbers.h"
#include "game/gameplay/board/BlockManager.h"

namespace zq {
namespace {

constexpr int kStarsOfAClear = UserData_ClearInfo::kStarsOfAClear;

}  // namespace

void PlayerManager::StageClear() {
    const int stage = BlockManager::Instance()->nowMap.index;
    if (stage >= std::ssize(clearStar)) {
        if (stage != stageMark) return Log::Info("stageMark error");
        clearStar.resize(stage + 1);
    }
    int& stars = clearStar.at(stage);
    if (stars < kStarsOfAClear) {
        stageMoney = SaturatingAdd(stageMoney, kStarsOfAClear - std::max(stars, 0));
        stars = kStarsOfAClear;
    }
    // The next stage to clear may be one that a stored record lists without stars; its clear moves on all the same,
    // or the stage after it could never be cleared.
    if (stage == stageMark) ++stageMark;
    SaveStageData();
}

void PlayerManager::SaveStageData() {
    Save({{"stage_state", ToJson(GetClearInfo())}});
}

void PlayerManager::ExchangeStageMoney(int pay, int stars) {
    if (stageMoney < pay) return;
    stageMoney -= pay;
    Save({{"stage_state", ToJson(GetClearInfo())}, {"gem", StarsAfter(stars)}});
}

void PlayerManager::RestoreProgress(std::string_view stored) {
    const std::optional<UserData_ClearInfo> progress = FromJson<UserData_ClearInfo>(stored);
    if (!progress) return;
    clearStar.clear();
    for (const int stars : progress->clearStar) {
        stageMark = static_cast<int>(clearStar.size());
        clearStar.push_back(stars);
        if (stars == 0) break;
        ++stageMark;
    }
    stageMoney = progress->starMoney;
}

}  // namespace zq
