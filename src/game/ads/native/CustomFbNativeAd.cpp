/*
 * Loads native ads, completes each with three pictures and keeps them in a queue that is shown in
 * rotation. `Load` checks that loading is allowed and starts `Supply`, which takes the oldest ad
 * from a full queue and either puts it back at the end or drops it for a new one from
 * `LoadInternal`. The result reaches the caller through the action, as null or as a pointer into
 * the queue. That pointer holds until the ad leaves the queue, so a caller that needs the ad for
 * longer must copy it.
 */
#include "game/ads/native/CustomFbNativeAd.h"

#include <algorithm>

#include "base/Log.h"
#include "device/ads/AdNetworks.h"
#include "device/services/Links.h"
#include "engine/scene/Time.h"
#include "game/ads/AdEvents.h"
#include "game/ads/AdsManager.h"
#include "game/ads/native/FbNativeAdObject.h"
#include "game/frame/G.h"
#include "game/frame/settings/AdsSettings.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/frame/storage/ResourceManager.h"
#include "game/net/records/WebRequests.h"
#include "game/platform/Pending.h"

namespace zq {
namespace {

using device::AudienceAd;

/// Game time.
constexpr double kLoadLimitSeconds = 10;

void Trace(std::string_view line) {
    if (BuildSettings::IsTestBuild()) Log::Info("{}", line);
}

// The listener keeps its own copy of `result`, so an answer that comes after the wait was given up
// still has somewhere to go. `place` is fixed here: an ad shown again from the cache reports its
// clicks under the place it was loaded for.
AudienceAd::Listener ListenerFor(const Pending<bool>& result, std::string place) {
    return {
        .onLoaded =
            [result] {
                Trace("Native ad loaded.");
                result(true);
            },
        .onFailed =
            [result](const std::string& error) {
                Log::Info("Native ad failed to load with error: {}", error);
                result(false);
            },
        .onImpression = [] { Trace("Native ad logged impression."); },
        .onClicked =
            [place = std::move(place)] {
                Trace("Native ad clicked.");
                Raise(OnClickAd{AdsType::FacebookNative, place});
            },
    };
}

/// Read again each time the ad is shown: a stand-in's follow the player's language, also in a cached ad.
void ReadTexts(CustomFbNativeAd::Info& info) {
    const AudienceAd::Content content = info.NativeAd->Get();
    info.Title = content.title;
    info.Subtitle = content.subtitle;
    info.SocialContext = content.socialContext;
    info.ButtonLabel = content.callToAction;
}

Routine Download(std::string url, TexturePtr& texture) {
    Texture2DRequest request(std::move(url));
    co_await G::ResourceManager().ProcessLoadTextureFromUrl(request);
    texture = request.Texture2D;
}

}  // namespace

std::function<void()> CustomFbNativeAd::AdChoicesAction(std::string link, std::string place) {
    return [link = std::move(link), place = std::move(place)] {
        Raise(OnClickAd{AdsType::AdChoices, place});
        Log::Info("AdChoicesLink Clicked: {}", link);
        device::Links::Open(link);
    };
}

void CustomFbNativeAd::Init() {
    if (std::exchange(m_isInitialized, true) || !BuildSettings::IsTestBuild()) return;
    device::AdNetworks::Current().audienceTestDevices = {"stand-in-phone", "stand-in-tablet"};
}

int CustomFbNativeAd::GetActiveBannerObjectCount() {
    // Dead references go first, because the count below dereferences those that are left.
    std::erase_if(_bannerObjectList, [](const Ref<FbNativeAdObject>& object) { return !object; });
    const auto isActive = [](const Ref<FbNativeAdObject>& object) { return object->Object().IsActiveInScene(); };
    return static_cast<int>(std::count_if(_bannerObjectList.begin(), _bannerObjectList.end(), isActive));
}

Routine CustomFbNativeAd::Load(Ref<FbNativeAdTarget> adTarget, LoadedAction loadedAction, bool skipLoading,
                               bool isBanner, std::string place) {
    // Calling an empty `std::function` throws, so the later steps rely on having a real one.
    if (!loadedAction) loadedAction = [](const Info*) {};
    if (!m_isInitialized || (isBanner && !G::Ads().BannerAdEnabled())) {
        loadedAction(nullptr);
    } else {
        // `skipLoading` keeps the flag from being raised; the ad is loaded all the same.
        if (!skipLoading) m_isLoading = true;
        // Started rather than nested: the scene curtain waits for the flag, so a failure must not leave it set.
        co_await G::Ads().Start(Supply(adTarget, loadedAction, place));
    }
    m_isLoading = false;
}

Routine CustomFbNativeAd::Supply(Ref<FbNativeAdTarget> adTarget, LoadedAction loadedAction, std::string place) {
    const AdsSettings& settings = G::AdsSettings();
    if (settings.FacebookNativeAdCacheCount <= 0) co_return;

    // With a limit of 3, a call that finds three ads takes the front one. If its load began at 100
    // and the interval is 60, it is shown again up to and including 160. At 161 it is dropped
    // before its replacement is requested, so a failed load leaves the queue one shorter.
    if (LoadedAdCount() >= settings.FacebookNativeAdCacheCount) {
        Info oldest = std::move(_loadedAdList.front());
        _loadedAdList.pop_front();
        if (Time::Unscaled() <= oldest.LoadTime + settings.FacebookNativeAdMaximumRefreshInterval) {
            oldest.NativeAd->RegisterForImpressions(*adTarget);
            ReadTexts(oldest);
            co_return loadedAction(&_loadedAdList.emplace_back(std::move(oldest)));
        }
    }
    co_await LoadInternal(adTarget, loadedAction, place);
}

Routine CustomFbNativeAd::LoadInternal(Ref<FbNativeAdTarget> adTarget, LoadedAction loadedAction, std::string place) {
    const Pending<bool> isLoaded;
    const auto ad =
        std::make_shared<AudienceAd>(G::AdsSettings().AndroidFacebookNativeAdPlacementId, ListenerFor(isLoaded, place));
    ad->RegisterForImpressions(*adTarget);
    ad->Load();
    // Taken when the request goes out, so the wait and the downloads count towards the ad's age.
    const double loadTime = Time::Unscaled();
    Trace("Native ad start load");

    const double deadline = Time::Scaled() + kLoadLimitSeconds;
    // An empty `Get()` means no answer yet. An inner false is an answer: it ends the wait too, and
    // `isWhole` turns it into null below.
    co_await WaitUntil([&] { return isLoaded.Get() || Time::Scaled() >= deadline; });
    if (!isLoaded.Get()) co_return loadedAction(nullptr);
    Trace(fmt::format("Native ad loaded: {}", *isLoaded.Get() ? "True" : "False"));

    const AudienceAd::Content content = ad->Get();
    Info info{.NativeAd = ad,
              .LoadTime = loadTime,
              .AdChoicesLink = content.choicesLink,
              .AdChoicesAction = AdChoicesAction(content.choicesLink, place)};
    ReadTexts(info);
    co_await Download(content.iconUrl, info.IconTexture);
    co_await Download(content.coverUrl, info.CoverTexture);
    co_await Download(content.choicesIconUrl, info.AdChoicesTexture);

    // One missing picture is enough to reject the ad, which then does not enter the queue.
    const bool isWhole = *isLoaded.Get() && info.IconTexture && info.CoverTexture && info.AdChoicesTexture;
    loadedAction(isWhole ? &_loadedAdList.emplace_back(std::move(info)) : nullptr);
}

}  // namespace zq
