#pragma once

#include <cstdint>
#include <set>

#include "base/DateTime.h"
#include "base/Random.h"
#include "server/Content.h"
#include "server/Paces.h"
#include "server/Presence.h"
#include "server/store/Database.h"
#include "server/store/Password.h"

namespace zq::server {

inline constexpr std::int64_t kSecondsPerMinute = 60;
inline constexpr std::int64_t kSecondsPerDay = 86'400;

/// All that a request can read or change.
struct World {
    std::int64_t Today() const { return now / kSecondsPerDay; }

    const Content content;
    Database db;
    Presence presence;
    LoginThrottle logins;
    Paces paces;
    Random random{SystemEntropy()};
    /// Unix seconds. It stands still while a request is served.
    std::int64_t now = 0;
    /// Accounts that a join passed over, since they were logged in, to be noted as seen apart from the join: one that
    /// is refused all the same would undo the note, and find them first again. A few at each join.
    std::set<AccountId> seenLoggedIn;
};

inline std::string FormatMoment(std::int64_t unixSeconds, std::string_view pattern) {
    return DateTime::FromUnixSeconds(unixSeconds).Format(pattern);
}

}  // namespace zq::server
