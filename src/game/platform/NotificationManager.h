#pragma once

#include <string>

namespace zq {

/// Books local notifications under the game's own ids, which hold neither "~" nor "^". It remembers them across runs,
/// so booking an id again replaces its earlier notification.
class NotificationManager {
public:
    /// Answers the platform's id. An empty ticker shows the message.
    static std::string ScheduleLocalNotification(const std::string& id, const std::string& title,
                                                 const std::string& message, int seconds,
                                                 const std::string& tickerText = {}, int repeatInterval = 0);
    /// Without `isApply`, the id stays on record.
    static void CancelLocalNotification(const std::string& id, bool isApply);
    static void CancelAllLocalNotifications();
    /// This build needs none.
    static void RequestPermissions() {}
};

}  // namespace zq
