#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/ProcessWide.h"

namespace zq::device {

/// Stands in for the network that serves full-screen ads by zone. Its call-backs come on the main thread, each with the
/// id of its zone. A video that is closed early is reported as closed and no more.
class ZoneAds : public ProcessWide<ZoneAds> {
public:
    struct Zone {
        std::string id;
        bool isRewarded = false;
        bool isEnabled = true;
    };

    struct AppOptions {
        std::string userId;
        bool allowsAllOrientations = false;
    };

    /// The network's own dialogs around a video.
    struct AdOptions {
        bool showsPrePopup = true;
        bool showsPostPopup = true;
    };

    using Callback = std::function<void(const std::string& zoneId)>;

    struct Listener {
        std::function<void(const std::vector<Zone>&)> onConfigured;
        Callback onFilled;
        Callback onFailed;
        Callback onOpened;
        Callback onClicked;
        Callback onClosed;
        Callback onExpiring;
        std::function<void(const std::string& zoneId, bool isGranted)> onReward;
    };

    /// The first zone serves interstitials, the others reward videos.
    static void Configure(std::string appId, AppOptions options, const std::vector<std::string>& zoneIds,
                          Listener listener);
    static bool IsEnabled(const std::string& zoneId);
    static void Request(const std::string& zoneId, std::optional<AdOptions> options = {});
    static void Show(const std::string& zoneId);

    std::string appId;
    AppOptions appOptions;
    std::optional<AdOptions> lastAdOptions;
    std::vector<Zone> zones;
    Listener listener;

private:
    static Zone Find(const std::string& zoneId);
};

}  // namespace zq::device
