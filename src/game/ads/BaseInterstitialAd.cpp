/*
 * Starts an interstitial's load and show routines on the AdsManager, so that they do not depend on
 * the object that asked for them.
 */
#include "game/ads/BaseInterstitialAd.h"

#include "game/ads/AdsManager.h"
#include "game/frame/G.h"

namespace zq {

void BaseInterstitialAd::Load(std::function<void()> completeAction) {
    G::Ads().Start(ProcessLoad(std::move(completeAction)));
}

void BaseInterstitialAd::Show(std::string place, CompleteAction completeAction) {
    G::Ads().Start(ProcessShow(std::move(place), std::move(completeAction)));
}

}  // namespace zq
