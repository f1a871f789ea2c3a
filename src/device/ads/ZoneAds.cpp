/*
 * Keeps the configured zones and one listener in a process-wide object, and reports requests,
 * shows and clicks to that listener by zone id. Configure has to come first, as the call-backs are
 * invoked without a test and calling an empty std::function throws.
 */
#include "device/ads/ZoneAds.h"

#include "device/Application.h"
#include "device/ads/AdNetworks.h"
#include "device/ads/AdScreen.h"

namespace zq::device {

void ZoneAds::Configure(std::string appId, AppOptions options, const std::vector<std::string>& zoneIds,
                        Listener listener) {
    ZoneAds& network = Current();
    network.appId = std::move(appId);
    network.appOptions = std::move(options);
    network.listener = std::move(listener);
    // On a first call the ids "a", "" and "b" give an enabled interstitial zone, a disabled reward
    // zone and an enabled reward zone.
    for (const std::string& id : zoneIds) network.zones.push_back({id, !network.zones.empty(), !id.empty()});
    Application::Post([] { Current().listener.onConfigured(Current().zones); });
}

ZoneAds::Zone ZoneAds::Find(const std::string& zoneId) {
    for (const Zone& zone : Current().zones) {
        if (zone.id == zoneId) return zone;
    }
    // An unknown zone is disabled and, by the default of isRewarded, is not shown as a video.
    return {.isEnabled = false};
}

bool ZoneAds::IsEnabled(const std::string& zoneId) {
    return Find(zoneId).isEnabled;
}

void ZoneAds::Request(const std::string& zoneId, std::optional<AdOptions> options) {
    Current().lastAdOptions = options;
    AdNetworks::Request({AdFormat::Zone, zoneId}, [zoneId](bool isFilled) {
        (isFilled ? Current().listener.onFilled : Current().listener.onFailed)(zoneId);
    });
}

void ZoneAds::Show(const std::string& zoneId) {
    Application::Post([zoneId] { Current().listener.onOpened(zoneId); });
    AdScreen::Show({
        .isVideo = Find(zoneId).isRewarded,
        .onClicked = [zoneId] { Current().listener.onClicked(zoneId); },
        .onClosed =
            [zoneId](bool wasWatchedToTheEnd) {
                if (wasWatchedToTheEnd) Current().listener.onReward(zoneId, true);
                Current().listener.onClosed(zoneId);
            },
    });
}

}  // namespace zq::device
