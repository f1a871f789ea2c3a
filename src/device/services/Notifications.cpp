/*
 * Keeps bookings in memory by id, while the id counter lives in the preferences and so carries on
 * between runs.
 */
#include "device/services/Notifications.h"

#include "base/Numbers.h"
#include "device/storage/Preferences.h"

namespace zq::device {

std::string Notifications::Book(Notification notification) {
    constexpr std::string_view kLastIdKey = "device/notifications/last-id";
    Preferences::SetInt(kLastIdKey, SaturatingAdd(Preferences::GetInt(kLastIdKey), 1));
    // The number is stored as text, so it reads back directly as the id.
    std::string id = Preferences::GetString(kLastIdKey);
    Current().booked[id] = std::move(notification);
    return id;
}

void Notifications::Cancel(const std::string& id) {
    // An unknown id is still recorded as cancelled.
    Current().booked.Remove(id);
    Current().cancelled.push_back(id);
}

}  // namespace zq::device
