#pragma once

#include <deque>
#include <vector>

#include "game/ads/native/FbNativeAdTarget.h"

namespace zq {

class FbNativeAdObject;

/// Loads native ads with their pictures until its cache is full, and from then on shows the cached ones in turn,
/// replacing those that have grown old. Its routines are meant to run on the facade.
class CustomFbNativeAd {
public:
    using Info = FbNativeAdInfo;
    /// Null for a failure.
    using LoadedAction = std::function<void(const Info*)>;

    /// Reports the click, and opens the link.
    static std::function<void()> AdChoicesAction(std::string link, std::string place);

    /// Until this is called every load fails at once.
    void Init();
    /// One flag for all loads: the first that ends clears it.
    bool IsLoading() const { return m_isLoading; }
    int LoadedAdCount() const { return static_cast<int>(_loadedAdList.size()); }

    void AddBannerObject(Ref<FbNativeAdObject> object) { _bannerObjectList.push_back(object); }
    int GetActiveBannerObjectCount();

    /// With a cache size of 0 the action is not called. The view may go while the load runs.
    Routine Load(Ref<FbNativeAdTarget> adTarget, LoadedAction loadedAction, bool skipLoading, bool isBanner,
                 std::string place);
    void DisposeAll() { _loadedAdList.clear(); }

private:
    Routine Supply(Ref<FbNativeAdTarget> adTarget, LoadedAction loadedAction, std::string place);
    Routine LoadInternal(Ref<FbNativeAdTarget> adTarget, LoadedAction loadedAction, std::string place);

    bool m_isLoading = false;
    bool m_isInitialized = false;
    /// The one to be shown next comes first.
    std::deque<Info> _loadedAdList;
    std::vector<Ref<FbNativeAdObject>> _bannerObjectList;
};

}  // namespace zq
