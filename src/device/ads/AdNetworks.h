#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/ProcessWide.h"
#include "device/services/Outcome.h"

namespace zq::device {

enum class AdFormat { Banner, Interstitial, RewardVideo, UnifiedNative, AudienceNative, Zone };

struct AdRequest {
    std::vector<std::string> testDevices;
};

/// What the stand-ins for the ad networks share. They contact nobody, and fill every request with a placeholder unless
/// a test says otherwise.
class AdNetworks : public ProcessWide<AdNetworks> {
public:
    struct Load {
        AdFormat format;
        std::string unitId;
        AdRequest request;
    };

    static constexpr const char* kNoFill = "no fill";

    /// Records the load and answers it in the next frame. False when there will be no answer.
    static bool Request(Load load, std::function<void(bool isFilled)> answer);
    /// Calls at the start of the next frame, on a thread of its own that the frame waits for.
    static void CallOffMainThread(std::function<void()> callback);
    /// Where every placeholder leads.
    static void FollowAd();

    int LoadsOf(AdFormat format) const;

    /// A format that is not listed is filled.
    std::map<AdFormat, Outcome> outcomes;
    std::string appId;
    std::vector<std::string> audienceTestDevices;
    /// Oldest first.
    std::vector<Load> loads;
    int impressions = 0;
};

/// The call-backs of a banner, an interstitial or a reward video, all of which come off the main thread.
struct AdListener {
    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void()> onClosed;
    std::function<void()> onLeavingApplication;
    // Of a reward video.
    std::function<void()> onStarted;
    std::function<void()> onRewarded;

    void TellLoad(bool isFilled) const;
};

}  // namespace zq::device
