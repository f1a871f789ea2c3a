/*
 * Names the ad types and puts the ad events on the event bus, with one overload of Raise for each
 * event that carries a type and a place.
 */
#include "game/ads/AdEvents.h"

#include <array>

#include "game/frame/G.h"
#include "game/frame/events/ScriptEventSystem.h"

namespace zq {

std::string ToString(AdsType type) {
    constexpr std::array kNames{"Banner",           "FacebookNative", "AdmobNativeAd",        "AdmobInterstitial",
                                "AdmobRewardVideo", "AdChoices",      "AdColonyInterstitial", "AdColonyRewardVideo"};
    // The enum's value is the index, so the names must keep the order of AdsType; at throws
    // std::out_of_range for a value beyond them.
    return kNames.at(static_cast<std::size_t>(type));
}

void Raise(const OnShowAd& event) {
    G::EventSystem().Trigger(event);
}

void Raise(const OnRewardAd& event) {
    G::EventSystem().Trigger(event);
}

void Raise(const OnClickAd& event) {
    G::EventSystem().Trigger(event);
}

}  // namespace zq
