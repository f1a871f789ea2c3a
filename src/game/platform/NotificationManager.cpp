#include "game/platform/NotificationManager.h"

#include "base/Text.h"
#include "device/services/Notifications.h"
#include "device/storage/Preferences.h"
#include "engine/scene/Calendar.h"
#include "game/platform/Device.h"

namespace zq {
namespace {

/// From the game's id to the platform's.
using IdMap = OrderedMap<std::string, std::string>;

constexpr std::string_view ReservedLocalNotiMapKey = "NotiData";

IdMap LoadMap() {
    IdMap map;
    for (const std::string& piece : Split(device::Preferences::GetString(ReservedLocalNotiMapKey), "^")) {
        if (piece.empty()) return {};
        const std::vector<std::string> ids = Split(piece, "~");
        if (ids.size() >= 2) map[ids[0]] = ids[1];
    }
    return map;
}

IdMap& ReservedLocalNotiMap() {
    static IdMap map = LoadMap();
    return map;
}

void StoreMap() {
    std::vector<std::string> pieces;
    for (const auto& [id, platformId] : ReservedLocalNotiMap()) pieces.push_back(id + "~" + platformId);
    device::Preferences::SetString(ReservedLocalNotiMapKey, Join(pieces, "^"));
}

}  // namespace

std::string NotificationManager::ScheduleLocalNotification(const std::string& id, const std::string& title,
                                                           const std::string& message, int seconds,
                                                           const std::string& tickerText, int repeatInterval) {
    Device::LogStartupTime("Noti.ScheduleLocalNotification 1");
    CancelLocalNotification(id, false);
    Device::LogStartupTime("Noti.ScheduleLocalNotification 2");
    std::string platformId = device::Notifications::Book({
        .title = title,
        .body = message,
        .ticker = tickerText.empty() ? message : tickerText,
        .largeIcon = "icon.png",
        .fireDate = Calendar::Now().AddSeconds(seconds),
        .repeatInterval = repeatInterval,
    });
    ReservedLocalNotiMap()[id] = platformId;
    StoreMap();
    Device::LogStartupTime("Noti.ScheduleLocalNotification 3");
    return platformId;
}

void NotificationManager::CancelLocalNotification(const std::string& id, bool isApply) {
    const std::string* platformId = ReservedLocalNotiMap().Find(id);
    if (!platformId) return;
    device::Notifications::Cancel(*platformId);
    if (!isApply) return;
    ReservedLocalNotiMap().Remove(id);
    StoreMap();
}

void NotificationManager::CancelAllLocalNotifications() {
    Device::LogStartupTime("Noti.CancelAllLocalNotifications 1");
    device::Notifications::CancelAll();
    Device::LogStartupTime("Noti.CancelAllLocalNotifications 2");
    ReservedLocalNotiMap().Clear();
    StoreMap();
}

}  // namespace zq
