#include "server/store/Database.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include <fmt/core.h>
#include <sqlite3.h>

#include "base/Numbers.h"
#include "server/store/Schema.h"

namespace zq::server {
namespace {

// With these a commit outlives the process at once, and a power cut can cost the last ones but not the file.
constexpr const char* kSettings =
    "PRAGMA busy_timeout = 2000; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;";

/// How often the log is copied into the file, apart from the commits.
constexpr std::chrono::milliseconds kCheckpointPause{200};
/// SQLite reuses its log from the start once it has been copied, but never shrinks the file: past this, the log is cut
/// back once all of it has been copied, so that a flood of writes leaves no file of its high-water mark behind.
constexpr std::uintmax_t kLongestLogKept = 4 << 20;

Record ReadRecord(sqlite3_stmt* statement) {
    Record record;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const unsigned char* text = sqlite3_column_text(statement, column);
        record.cells.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    return record;
}

int Bind(sqlite3_stmt* statement, int index, std::int64_t number) {
    return sqlite3_bind_int64(statement, index, number);
}

int Bind(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind NULL.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

}  // namespace

std::int64_t Record::Number(std::size_t column) const {
    return TryParseInt64(Text(column)).value_or(0);
}

void Database::Release::operator()(sqlite3* connection) const {
    sqlite3_close(connection);
}

void Database::Release::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Database::Database(const std::filesystem::path& file) : m_file(file.string()) {
    std::error_code reportedByOpen;
    std::filesystem::create_directories(file.parent_path(), reportedByOpen);

    sqlite3* connection = nullptr;
    const int status = sqlite3_open(m_file.c_str(), &connection);
    m_connection.reset(connection);
    Check(status);
    Check(sqlite3_exec(connection, kSettings, nullptr, nullptr, nullptr));
    Transact([&] { Check(sqlite3_exec(connection, kSchema, nullptr, nullptr, nullptr)); });
    // A database in memory has no log.
    const char* opened = sqlite3_db_filename(connection, "main");
    if (opened && *opened) CheckpointApart();
}

void Database::CheckpointApart() {
    sqlite3* checkpointer = nullptr;
    const int status = sqlite3_open(m_file.c_str(), &checkpointer);
    m_checkpointer.reset(checkpointer);
    // Without it the commits copy the log as they always have. A connection finds the log only once it has read the
    // file: until then a checkpoint takes it for a file without one, and copies nothing.
    if (status != SQLITE_OK ||
        sqlite3_exec(checkpointer, "PRAGMA schema_version;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return;
    }
    // Past this many pages a commit still copies the log itself, as SQLite does by default past 1,000: only should the
    // copying apart fall behind, since a commit does it under the service's lock.
    Run("PRAGMA wal_autocheckpoint = 20000");
    m_checkpointing = std::jthread([checkpointer, log = m_file + "-wal"](const std::stop_token& stop) {
        std::mutex mutex;
        std::condition_variable_any pause;
        std::unique_lock lock(mutex);
        while (!pause.wait_for(lock, stop, kCheckpointPause, [&stop] { return stop.stop_requested(); })) {
            // Waits for nobody, and copies what no reader still needs; a failure leaves it to the next turn.
            int frames = 0;
            int copied = 0;
            const int status =
                sqlite3_wal_checkpoint_v2(checkpointer, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);
            std::error_code unknown;
            const std::uintmax_t size = std::filesystem::file_size(log, unknown);
            if (status != SQLITE_OK || frames != copied || unknown || size <= kLongestLogKept) continue;
            // Nothing is left to copy, so cutting the file is all that it does. Having no busy handler, it gives up at
            // once while anyone writes or reads the log, and holds up a writer for no longer than the cut.
            sqlite3_wal_checkpoint_v2(checkpointer, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        }
    });
}

void Database::Transact(const std::function<void()>& work) {
    Run("BEGIN IMMEDIATE");
    try {
        work();
        Run("COMMIT");
    } catch (...) {
        if (!sqlite3_get_autocommit(m_connection.get())) Run("ROLLBACK");
        throw;
    }
}

std::vector<Record> Database::Execute(Sql sql, std::initializer_list<Argument> arguments) {
    sqlite3_stmt* statement = Prepared(sql);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_reset)> resetAtEnd(statement, sqlite3_reset);

    int index = 0;
    for (const Argument& argument : arguments) {
        Check(std::visit([&](auto value) { return Bind(statement, ++index, value); }, argument));
    }

    std::vector<Record> rows;
    int status = SQLITE_OK;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) rows.push_back(ReadRecord(statement));
    Check(status);
    return rows;
}

sqlite3_stmt* Database::Prepared(Sql sql) {
    auto& kept = m_statements[sql.text];
    if (!kept) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(m_connection.get(), sql.text, -1, &statement, nullptr));
        kept.reset(statement);
    }
    return kept.get();
}

std::vector<std::string> Database::Statements() const {
    std::vector<std::string> texts;
    for (const auto& [text, statement] : m_statements) {
        if (statement) texts.emplace_back(text);
    }
    return texts;
}

void Database::Check(int status) const {
    if (status == SQLITE_OK || status == SQLITE_DONE) return;
    throw std::runtime_error(fmt::format("database {}: {}", m_file, sqlite3_errmsg(m_connection.get())));
}

}  // namespace zq::server
