#pragma once

#include <functional>
#include <string>

#include "engine/scene/Routine.h"

namespace zq {

/// Rewarded; shown but closed early; or, with neither flag, not shown at all.
struct RewardAdResult {
    /// `star` is the reward to name, if there is one.
    std::string GetAdResultMessage(int star) const;

    bool IsSuccess = false;
    bool IsUserCancelled = false;
};

/// A network's reward videos. Nothing here has a time limit.
class BaseRewardAd {
public:
    /// Called once. It may come after its caller is gone, so it captures nothing of a scene but `Ref`s.
    using RewardedAction = std::function<void(const RewardAdResult&)>;

    virtual ~BaseRewardAd() = default;

    /// Acts on its first call only.
    virtual void Init() = 0;
    /// An ad is loaded.
    virtual bool IsAvailable() const = 0;
    /// No load is under way.
    virtual bool IsReady() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual void Load() = 0;
    virtual Routine ProcessLoad() = 0;
    /// Runs `ProcessShow` on the facade.
    void Show(RewardedAction rewardedAction, std::string place);
    /// Loads if need be, and shows. While another video is playing it answers a failure at once.
    virtual Routine ProcessShow(RewardedAction rewardedAction, std::string place) = 0;

    bool IsInitialized = false;
};

}  // namespace zq
