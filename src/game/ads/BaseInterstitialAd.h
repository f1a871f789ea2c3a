#pragma once

#include <functional>
#include <string>

#include "engine/scene/Routine.h"

namespace zq {

/// A network's interstitials. Every action may be empty, and nothing here has a time limit.
class BaseInterstitialAd {
public:
    /// Hears whether an ad was shown, once it has been closed.
    using CompleteAction = std::function<void(bool)>;

    virtual ~BaseInterstitialAd() = default;

    /// Acts on its first call only.
    virtual void Init() = 0;
    /// An ad is loaded.
    virtual bool IsAvailable() const = 0;
    /// No load is under way.
    virtual bool IsReady() const = 0;
    virtual bool IsPlaying() const = 0;
    /// Runs `ProcessLoad` on the facade.
    virtual void Load(std::function<void()> completeAction);
    virtual Routine ProcessLoad(std::function<void()> completeAction) = 0;
    /// Runs `ProcessShow` on the facade.
    virtual void Show(std::string place, CompleteAction completeAction);
    /// Loads if need be, shows, and ends when the ad has been closed.
    virtual Routine ProcessShow(std::string place, CompleteAction completeAction) = 0;

    bool IsInitialized = false;
};

}  // namespace zq
