/*
 * Books and cancels local notifications while keeping a map from the game's ids to the platform's.
 * The map is loaded from the preferences once and shared by the methods, and a change to it lasts
 * beyond this run only after Store has written it back. Booking an id cancels what the map holds
 * for it first, then overwrites the entry.
 */
#include "game/platform/NotificationManager.h"

#include <fmt/core.h>

#include "base/Text.h"
#include "device/storage/Preferences.h"
#include "engine/scene/Calendar.h"
#include "game/platform/Device.h"
#include "game/platform/StoredList.h"

namespace zq {
namespace {

// Reads text such as "a~1^b~2" into a to 1 and b to 2. A piece without "~" is skipped, and of two
// pieces with the same id the first one counts.
OrderedMap<std::string, std::string> ReadIds(std::string_view stored) {
    OrderedMap<std::string, std::string> ids;
    for (const std::string& piece : SplitStoredList(stored)) {
        const std::vector<std::string> parts = Split(piece, "~");
        if (parts.size() >= 2 && !ids.Contains(parts[0])) ids[parts[0]] = parts[1];
    }
    return ids;
}

}  // namespace

OrderedMap<std::string, std::string>& NotificationManager::ReservedLocalNotiMap() {
    // Runs once, at the first call; from then on the map in memory is what counts, and the
    // preferences are not read again.
    static auto ids = ReadIds(device::Preferences::GetString(ReservedLocalNotiMapKey));
    return ids;
}

void NotificationManager::Store() {
    std::vector<std::string> pieces;
    for (const auto& [id, platformId] : ReservedLocalNotiMap()) pieces.push_back(fmt::format("{}~{}", id, platformId));
    device::Preferences::SetString(ReservedLocalNotiMapKey, JoinStoredList(pieces));
}

std::string NotificationManager::ScheduleLocalNotification(const std::string& id, const std::string& title,
                                                           const std::string& message, double seconds,
                                                           const std::string& tickerText,
                                                           device::RepeatInterval repeatInterval) {
    Device::LogStartupTime("Noti.ScheduleLocalNotification 1");
    const std::string* earlier = ReservedLocalNotiMap().Find(id);
    // Passing false leaves the old entry in place, since the new platform id replaces it below and
    // one Store then covers both steps.
    if (earlier && !earlier->empty()) CancelLocalNotification(id, false);

    Device::LogStartupTime("Noti.ScheduleLocalNotification 2");
    std::string platformId = device::Notifications::Book({
        .body = message,
        .fireDate = Calendar::Now().AddSeconds(seconds),
        .repeat = repeatInterval,
        .userData = {{"data", "add what is required"}},
        .ios = {.hasAction = true, .actionLabel = "alert action"},
        .android = {.title = title, .tickerText = tickerText.empty() ? message : tickerText, .largeIcon = "icon.png"},
    });
    ReservedLocalNotiMap()[id] = platformId;
    Store();

    Device::LogStartupTime("Noti.ScheduleLocalNotification 3");
    return platformId;
}

void NotificationManager::CancelLocalNotification(const std::string& id, bool isApply) {
    if (!ReservedLocalNotiMap().Contains(id)) return;
    // The platform id is read from the map here, so this has to come before the entry is removed.
    device::Notifications::Cancel(ReservedLocalNotiMap().At(id));
    if (!isApply) return;
    ReservedLocalNotiMap().Remove(id);
    Store();
}

void NotificationManager::CancelAllLocalNotifications() {
    Device::LogStartupTime("Noti.CancelAllLocalNotifications 1");
    device::Notifications::CancelAll();
    Device::LogStartupTime("Noti.CancelAllLocalNotifications 2");
    ReservedLocalNotiMap().Clear();
    // Writes the emptied map, so that the next run does not load ids of notifications that are
    // gone.
    Store();
}

}  // namespace zq
