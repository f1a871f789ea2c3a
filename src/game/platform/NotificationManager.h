#pragma once

#include <string>
#include <string_view>

#include "base/OrderedMap.h"
#include "device/services/Notifications.h"

namespace zq {

/// Books the device's local notifications by the game's own ids, which it remembers from run to run, so that booking an
/// id again replaces its notification. An id holds neither "~" nor "^".
class NotificationManager {
public:
    static constexpr std::string_view ReservedLocalNotiMapKey = "NotiData";

    /// Answers the platform's id. Without a ticker text, the message serves as one.
    static std::string ScheduleLocalNotification(const std::string& id, const std::string& title,
                                                 const std::string& message, double seconds,
                                                 const std::string& tickerText = {},
                                                 device::RepeatInterval repeatInterval = device::RepeatInterval::None);
    /// The id is forgotten only with `isApply`.
    static void CancelLocalNotification(const std::string& id, bool isApply);
    static void CancelAllLocalNotifications();
    /// This build needs none.
    static void RequestPermissions() {}

private:
    /// From the game's id to the platform's; read from the store on first use.
    static OrderedMap<std::string, std::string>& ReservedLocalNotiMap();
    static void Store();
};

}  // namespace zq
