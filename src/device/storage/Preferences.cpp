#include "device/storage/Preferences.h"

#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Log.h"
#include "base/Numbers.h"

namespace zq::device {
namespace {

namespace fs = std::filesystem;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

/// Null on failure, which every call that takes a statement reports as misuse.
Statement Prepare(sqlite3* database, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    return {statement, sqlite3_finalize};
}

int Execute(sqlite3* database, const char* sql) {
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
}

std::string Column(const Statement& statement, int index) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement.get(), index));
    return bytes ? std::string(bytes, sqlite3_column_bytes(statement.get(), index)) : "";
}

/// SQLite gives its side files the same mode.
void MakePrivate(const std::string& file) {
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) return;
    fchmod(descriptor, S_IRUSR | S_IWUSR);
    close(descriptor);
}

void SetAside(const std::string& file) {
    std::string name;
    for (int number = 1; name.empty() || fs::exists(name); ++number)
        name = fmt::format("{}.unreadable-{}", file, number);
    fs::rename(file, name);
    std::error_code absent;
    fs::rename(file + "-wal", name + "-wal", absent);
    Log::Warning("The preferences could not be read and were set aside as {}", name);
}

}  // namespace

Preferences::Preferences(const std::string& file) {
    int result = Open(file);
    if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR) {
        m_database.reset();
        m_values.clear();
        SetAside(file);
        result = Open(file);
    }
    if (result != SQLITE_OK) throw std::runtime_error(fmt::format("cannot open {}: {}", file, sqlite3_errstr(result)));
}

Preferences::~Preferences() {
    Commit();
}

int Preferences::Open(const std::string& file) {
    MakePrivate(file);
    sqlite3* database = nullptr;
    int result = sqlite3_open(file.c_str(), &database);
    m_database.reset(database, sqlite3_close);
    if (result != SQLITE_OK) return result;

    // With a write-ahead log a commit need not wait for the disk, and is still all or nothing.
    result =
        Execute(database,
                "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                "CREATE TABLE IF NOT EXISTS preferences (key BLOB PRIMARY KEY, value BLOB NOT NULL) WITHOUT ROWID");
    if (result != SQLITE_OK) return result;

    const Statement rows = Prepare(database, "SELECT key, value FROM preferences");
    if (!rows) return sqlite3_errcode(database);
    while ((result = sqlite3_step(rows.get())) == SQLITE_ROW) m_values[Column(rows, 0)] = Column(rows, 1);
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const auto entry = Current().m_values.find(key);
    return entry == Current().m_values.end() ? std::string(fallback) : entry->second;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    const auto [entry, isNew] = Current().m_values.try_emplace(std::string(key));
    if (!isNew && entry->second == value) return;
    entry->second = value;
    Current().m_changed.emplace(key);
}

int Preferences::GetInt(std::string_view key, int fallback) {
    return TryParseInt(GetString(key)).value_or(fallback);
}

void Preferences::Delete(std::string_view key) {
    if (Current().m_values.erase(std::string(key)) > 0) Current().m_changed.emplace(key);
}

bool Preferences::Commit() {
    if (m_changed.empty()) return true;
    sqlite3* database = m_database.get();
    const bool isAllowed = !m_commitGate || m_commitGate();
    if (Execute(database, "BEGIN") == SQLITE_OK && WriteChanges() && isAllowed &&
        Execute(database, "COMMIT") == SQLITE_OK) {
        m_changed.clear();
        m_isFailing = false;
        return true;
    }
    if (!std::exchange(m_isFailing, true)) {
        Log::Error("Cannot save the preferences: {}", isAllowed ? sqlite3_errmsg(database) : "the disk is full");
    }
    Execute(database, "ROLLBACK");
    return false;
}

bool Preferences::WriteChanges() const {
    const Statement put = Prepare(m_database.get(), "REPLACE INTO preferences VALUES (?, ?)");
    const Statement erase = Prepare(m_database.get(), "DELETE FROM preferences WHERE key = ?");
    for (const std::string& key : m_changed) {
        const auto entry = m_values.find(key);
        sqlite3_stmt* statement = entry == m_values.end() ? erase.get() : put.get();
        sqlite3_reset(statement);
        sqlite3_bind_blob64(statement, 1, key.data(), key.size(), SQLITE_STATIC);
        if (entry != m_values.end())
            sqlite3_bind_blob64(statement, 2, entry->second.data(), entry->second.size(), SQLITE_STATIC);
        if (sqlite3_step(statement) != SQLITE_DONE) return false;
    }
    return true;
}

}  // namespace zq::device
