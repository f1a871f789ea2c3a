#pragma once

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

}  // namespace zq::test
