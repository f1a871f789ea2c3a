#pragma once

#include <functional>
#include <string>

#include "game/frame/Singleton.h"

namespace zq {

/// The game's own ad policy: which results get an interstitial, and when the airship is due. Nothing of it is stored.
class PersonalADManager : public Singleton<PersonalADManager> {
public:
    using VideoCallback = std::function<void()>;

    /// Whether an interstitial comes before the result that is about to open. Asking may count down to the next one.
    bool CheckAdShow();
    /// Ends when the interstitial has, whatever came of it.
    Routine ShowAd(bool logPerfs, std::string reportMessage);
    void IntersitialAd(const std::string& _adname);

    /// Plays a reward video behind a loading popup, and calls exactly one of the two. In the developer's editor the
    /// video counts as watched at once, and interstitials do not show.
    void RewardVideoAd(Ref<SceneObject> parent, VideoCallback SuccessCallback, VideoCallback FasleCallback,
                       const std::string& _adname);
    /// Without the popup. `defaultCallBack` is called at once.
    void VideoAd(VideoCallback SuccessCallback, const VideoCallback& defaultCallBack, const std::string& _adname);

    /// Unscaled seconds spent in the stage scene since the last airship, up to the time that one takes.
    float TimeForAirship() const { return timeForAirship; }
    void SetTimeForAirship(float seconds);
    bool AirshipReady() const;

    /// An interstitial or a reward video covers the game. Until it is closed, the application's pauses are its.
    static bool IsAdOnScreen();

private:
    static constexpr int kNotStarted = -1;

    void OnFrame() override;

    float timeForAirship = 0;
    /// Counted results left until the next interstitial.
    int AdByStage = kNotStarted;
};

}  // namespace zq
