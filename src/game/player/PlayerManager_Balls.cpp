/*
 * Keeps the owned balls in two linked forms: a count for each kind in `skinGet`, and `InvenBalls`,
 * which repeats a kind's table row for each ball owned. The counts are the source, so
 * `RebuildInvenBalls` has to follow a change to them before the list is used. A purchase enters
 * through `AddBall` and a loaded account through `RestoreCollection`. The chosen ball is kept
 * apart from both, in the device's preferences.
 */
#include "game/player/PlayerManager.h"

#include <algorithm>
#include <numeric>

#include "device/storage/Preferences.h"
#include "engine/scene/Scenes.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/gameplay/tables/BallDataManager.h"

namespace zq {
namespace {

constexpr std::string_view kChosenBallKey = "nowBall";
/// Classic is played in both, and stages and duels in the first.
constexpr std::array<std::string_view, 2> kGameScenes{"GameScene_stage", "GameScene"};
constexpr std::array kSizes{10, 12, 16, 20, 25, 30, 35};
constexpr int kPriceOfEmptyShop = 150;
constexpr int kMostOfAKind = UserData_BallSkin::kMostOfAKind;

}  // namespace

void PlayerManager::SetSkinGet(std::vector<int> counts) {
    // Fits a list of any length to the number of kinds: surplus entries go, and missing ones
    // become 0.
    counts.resize(GlobalDefines::g_BallKindCount);
    for (int& count : counts) count = std::clamp(count, 0, kMostOfAKind);
    skinGet = std::move(counts);
}

bool PlayerManager::hasAllSkin() const {
    return std::ranges::count(skinGet, 0) == 0;
}

int PlayerManager::GetInvenBallCount() const {
    return std::reduce(skinGet.begin(), skinGet.end());
}

void PlayerManager::AddBall(int kind, int price) {
    // `at` throws for a kind that does not exist, before anything is saved.
    ++skinGet.at(kind);
    // A price of 150 becomes a star change of -150.
    BallSkinSave(-price);
    ++getCount;
}

void PlayerManager::BallSkinSave(int starChange) {
    RebuildInvenBalls();
    // The balls and the new balance go into one save, so that a purchase and its payment stay
    // together.
    Save({{"get_ball", ToJson(UserData_BallSkin{skinGet})}, {"gem", StarsAfter(starChange)}});
    // In other scenes the refresh is skipped, and `BallManager` is not touched.
    if (std::ranges::find(kGameScenes, ActiveSceneName()) != kGameScenes.end()) {
        BallManager::Instance()->RefreshInvenBalls();
    }
}

void PlayerManager::RestoreCollection(std::string_view stored) {
    const std::optional<UserData_BallSkin> collection = FromJson<UserData_BallSkin>(stored);
    if (!collection) return;
    SetSkinGet(collection->BallSkinUnlock);
    RebuildInvenBalls();
    // Counts kinds, not balls: counts of 2, 0 and 5 give 2.
    getCount = static_cast<int>(std::ranges::count_if(skinGet, [](int count) { return count > 0; }));
}

void PlayerManager::RebuildInvenBalls() {
    InvenBalls.clear();
    for (std::size_t kind = 0; kind < skinGet.size(); ++kind) {
        if (skinGet[kind] <= 0) continue;
        // Counts of 2, 0 and 1 yield the rows of kinds 0, 0 and 2. The table needs a row for each
        // kind owned, or `at` throws.
        InvenBalls.insert(InvenBalls.end(), skinGet[kind], BallDataManager::Instance()->data.at(kind));
    }
}

std::vector<TableData_Ball> PlayerManager::GetBallInfoByShootNum() const {
    std::vector<TableData_Ball> balls = InvenBalls;
    // Works on a copy, and being stable it leaves balls with equal `shootNum` in the order of
    // their kinds.
    std::ranges::stable_sort(balls, {}, &TableData_Ball::shootNum);
    return balls;
}

void PlayerManager::SetChosenBall(int kind) {
    choiceBall = kind;
    device::Preferences::SetInt(kChosenBallKey, kind);
}

void PlayerManager::BallResourceInit() {
    choiceBall = device::Preferences::GetInt(kChosenBallKey, GlobalDefines::g_BallBaseIdx);
    // The choice is read again at each call, but the pictures are listed only once.
    if (!ballZip.empty()) return;
    for (int kind = 0; kind < GlobalDefines::g_BallKindCount; ++kind) {
        ballZip.push_back({"balls", "ball_" + std::to_string(kind)});
    }
}

int PlayerManager::GetSize(int sizeClass) {
    return sizeClass >= 0 && sizeClass < std::ssize(kSizes) ? kSizes.at(sizeClass) : 0;
}

int PlayerManager::GetMinimumPrice() {
    // Sorts the member itself, not a copy. Prices of 300, 200 and 250 answer 200, and an empty
    // list answers 150.
    std::ranges::sort(ballPriceList);
    return ballPriceList.empty() ? kPriceOfEmptyShop : ballPriceList.front();
}

}  // namespace zq
