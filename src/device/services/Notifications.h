#pragma once

#include <string>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "base/ProcessWide.h"

namespace zq::device {

enum class RepeatInterval { None, Minute, Hour, Day, Week, Month, Year };

struct Notification {
    std::string body;
    /// Local time.
    DateTime fireDate;
    RepeatInterval repeat = RepeatInterval::None;
    OrderedMap<std::string, std::string> userData;

    struct {
        bool hasAction = false;
        std::string actionLabel;
    } ios;

    struct {
        std::string title;
        std::string tickerText;
        std::string largeIcon;
    } android;
};

/// Stands in for the phone's local notifications. It records what is booked in this run, and delivers nothing.
class Notifications : public ProcessWide<Notifications> {
public:
    /// Answers an id that no booking of this or an earlier run has had.
    static std::string Book(Notification notification);
    static void Cancel(const std::string& id);
    static void CancelAll() { Current().booked.Clear(); }

    /// By id.
    OrderedMap<std::string, Notification> booked;
    /// The ids that were cancelled one by one, oldest first.
    std::vector<std::string> cancelled;
};

}  // namespace zq::device
