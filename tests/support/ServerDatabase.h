#pragma once

#include <string_view>

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "support/LocalServer.h"

namespace zq::test {

/// Runs SQL on a running server's database. Answers the first value of the last row, or an empty text.
inline std::string RunSql(const LocalServer& server, const std::string& sql) {
    sqlite3* database = nullptr;
    sqlite3_open(server.DatabaseFile().c_str(), &database);
    sqlite3_busy_timeout(database, 5000);
    std::string found;
    const auto keep = [](void* value, int /*count*/, char** cells, char** /*names*/) {
        *static_cast<std::string*>(value) = cells[0] ? cells[0] : "";
        return 0;
    };
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), keep, &found, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);
    return found;
}

/// Gives the player with this nickname points in a ranking, as only the server itself may: duels alone make ratings.
inline void SetPoints(const LocalServer& server, std::string_view nick, std::string_view ranking, int points) {
    RunSql(server, fmt::format("REPLACE INTO scores SELECT account, '{}', {} FROM private_values "
                               "WHERE name = 'nick' AND value = '{}'",
                               ranking, points, nick));
}

}  // namespace zq::test
