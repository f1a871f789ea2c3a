/*
 * Reads the system clock until a time is set, then counts unscaled seconds from the stored launch.
 */
#include "engine/scene/Calendar.h"

#include "engine/scene/Time.h"

namespace zq {

DateTime Calendar::UtcNow() {
    const std::optional<DateTime>& launch = Current().m_launch;
    return launch ? launch->AddSeconds(Time::Unscaled()) : DateTime::SystemUtcNow();
}

int Calendar::UtcOffset() {
    const std::optional<int>& offset = Current().m_utcOffset;
    return offset ? *offset : SystemUtcOffset(UtcNow());
}

void Calendar::Set(DateTime utcNow) {
    // Setting 12:00:00 after 90 seconds stores 11:58:30.
    Current().m_launch = utcNow.AddSeconds(-Time::Unscaled());
}

}  // namespace zq
