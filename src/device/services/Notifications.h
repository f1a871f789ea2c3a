#pragma once

#include <string>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "base/ProcessWide.h"

namespace zq::device {

/// Stands in for the system's local notifications. It only keeps what is booked.
class Notifications : public ProcessWide<Notifications> {
public:
    struct Notification {
        std::string title;
        std::string body;
        std::string ticker;
        std::string largeIcon;
        /// Local time.
        DateTime fireDate;
        /// Seconds between repeats; 0 for none.
        int repeatInterval = 0;
    };

    /// Answers the system's id for it, which differs from those of earlier runs.
    static std::string Book(Notification notification);
    static void Cancel(const std::string& id) { Current().booked.Remove(id); }
    static void CancelAll() { Current().booked.Clear(); }

    OrderedMap<std::string, Notification> booked;
};

}  // namespace zq::device
