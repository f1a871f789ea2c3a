/*
 * Lets in the airship that offers an ad when it is due, and shows that ad on request. Each frame
 * tests the conditions and creates it under this popup host, handing it a callback into
 * ShowAd_Airship. That callback answers through the action it receives, at once for a player
 * without ads and otherwise by way of the interstitial.
 */
#include "game/screens/PopupParent.h"

#include "base/Log.h"
#include "game/ads/AdsManager.h"
#include "game/ads/PersonalADManager.h"
#include "game/ads/rewards/AdAirship.h"
#include "game/frame/G.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"
#include "game/screens/RunningGame.h"
#include "game/screens/hud/Counters.h"
#include "game/screens/pause/PauseUI.h"

namespace zq {
namespace {

bool IsInPlay() {
    const TurnState state = RunningGame::State();
    const bool isTurn = state == TurnState::WAIT || state == TurnState::DRAG || state == TurnState::SHOOT;
    // The turn state alone is not enough, since a cleared board rules the airship out whatever
    // that state is.
    return isTurn && !BlockManager::Instance()->gameCleared;
}

}  // namespace

void PopupParent::OnFrame() {
    const Net_ST& net = Net_ST::I();
    // While `airship` still refers to one, no second is created.
    if (!net.IsConnect() || net.INVEN_HEART < 1 || airship) return;
    if (PersonalADManager::Instance()->AirshipReady() && IsInPlay()) airship = CreateAirship();
}

Ref<SceneObject> PopupParent::CreateAirship() {
    const Ref<SceneObject> made = AirshipPrefab->Instantiate(Object());
    const auto showAd = [this](std::function<void(bool)> action) { ShowAd_Airship(std::move(action)); };
    made->Get<AdAirship>()->Init(Object(), {showAd, StarUI->Get<zq::StarUI>()->m_icon});
    return made;
}

void PopupParent::ShowAd_Airship(std::function<void(bool)> action) {
    Log::Info("InterstitialAd Show");
    pausePopup->saveState = RunningGame::State();
    if (PlayerManager::Instance()->NoAds()) return action(true);
    // On the facade, so that an ad that has been watched is paid even if the scene ends behind it.
    G::Ads().Start(G::Ads().InterstitialAd()->ProcessShow("비행선 광고", std::move(action)));
}

}  // namespace zq
