/*
 * Answers ad loads from a table of outcomes, and passes call-backs through a short-lived thread as
 * real ad libraries do. Both go through the next frame, so a caller is never called back from
 * within its own call.
 */
#include "device/ads/AdNetworks.h"

#include <algorithm>
#include <thread>

#include "device/Application.h"
#include "device/services/Links.h"

namespace zq::device {

bool AdNetworks::Request(Load load, std::function<void(bool)> answer) {
    // Looking up an unlisted format adds it with the enum's zero value.
    const Outcome outcome = Current().outcomes[load.format];
    Current().loads.push_back(std::move(load));
    AnswerLater(outcome, [answer = std::move(answer)](Outcome ended) { answer(ended == Outcome::Succeed); });
    return outcome != Outcome::Silent;
}

void AdNetworks::CallOffMainThread(std::function<void()> callback) {
    // Joining at once makes the frame wait, so the call-back runs off the main thread but never at
    // the same time as the frame's own code.
    if (callback) Application::Post([callback = std::move(callback)] { std::thread(callback).join(); });
}

void AdNetworks::FollowAd() {
    Links::Open("market://details?id=com.example.advertiser");
}

int AdNetworks::LoadsOf(AdFormat format) const {
    const auto isOfFormat = [format](const Load& load) { return load.format == format; };
    return static_cast<int>(std::count_if(loads.begin(), loads.end(), isOfFormat));
}

void AdListener::TellLoad(bool isFilled) const {
    if (isFilled) return AdNetworks::CallOffMainThread(onLoaded);
    // Copies the call-back, so the listener may be gone by the next frame.
    AdNetworks::CallOffMainThread([onFailed = onFailedToLoad] { onFailed(AdNetworks::kNoFill); });
}

}  // namespace zq::device
