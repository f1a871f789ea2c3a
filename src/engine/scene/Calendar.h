#pragma once

#include <optional>

#include "base/DateTime.h"
#include "base/ProcessWide.h"

namespace zq {

/// The date and the time of day as the game sees them: the machine's, until someone sets them.
class Calendar : public ProcessWide<Calendar> {
public:
    static DateTime UtcNow();
    /// Local time.
    static DateTime Now() { return UtcNow().AddSeconds(UtcOffset()); }
    /// Seconds that local time is ahead of UTC.
    static int UtcOffset();

    /// From here on the calendar advances with unscaled time.
    static void Set(DateTime utcNow);
    static void SetUtcOffset(int seconds) { Current().m_utcOffset = seconds; }

private:
    std::optional<DateTime> m_launch;
    std::optional<int> m_utcOffset;
};

}  // namespace zq
