#include "device/storage/Preferences.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Files.h"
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

/// Answers the name that it was given.
std::string SetAside(const std::string& file) {
    std::string name;
    for (int number = 1; name.empty() || fs::exists(name); ++number)
        name = fmt::format("{}.unreadable-{}", file, number);
    fs::rename(file, name);
    std::error_code absent;
    fs::rename(file + "-wal", name + "-wal", absent);
    Log::Warning("The preferences could not be read and were set aside as {}", name);
    return name;
}

bool IsDamaged(int result) {
    const int primary = result & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR ||
           result == SQLITE_IOERR_SHORT_READ;
}

// ---- Salvage.

using Rows = std::map<std::string, std::string, std::less<>>;

/// What is salvaged. Every byte of a whole entry lies on a page of the file or of its log, which bound what the entries
/// hold together; a damaged file may lead many entries to the same pages, and what goes beyond the bound is not kept.
class Salvaged {
public:
    explicit Salvaged(std::uintmax_t room) : m_room(room) {}

    /// Answers false, and keeps nothing, once there is no room for it. An entry of a key that is kept already replaces
    /// it only when `isReplacing`.
    bool Keep(std::string key, std::string value, bool isReplacing) {
        const auto kept = rows.find(key);
        if (kept != rows.end() && !isReplacing) return true;
        const std::uintmax_t freed = kept == rows.end() ? 0 : kept->first.size() + kept->second.size();
        const std::uintmax_t size = key.size() + value.size();
        if (size > m_room + freed) {
            m_isFull = true;
            return false;
        }
        m_room = m_room + freed - size;
        rows.insert_or_assign(std::move(key), std::move(value));
        return true;
    }
    bool IsFull() const { return m_isFull; }

    Rows rows;

private:
    std::uintmax_t m_room;
    bool m_isFull = false;
};

constexpr std::size_t kHeader = 100;
constexpr int kFreshPageSize = 4096;
/// Bounds the work on a store that fails everywhere.
constexpr int kMostFaults = 1000;

unsigned ReadBigEndian(std::string_view bytes, std::size_t at, std::size_t length) {
    unsigned number = 0;
    for (std::size_t index = at; index < at + length; ++index)
        number = number << 8U | static_cast<unsigned char>(bytes[index]);
    return number;
}

void WriteBigEndian(std::string& bytes, std::size_t at, std::size_t length, unsigned number) {
    for (std::size_t index = at + length; index-- > at; number >>= 8U) bytes[index] = static_cast<char>(number & 0xFFU);
}

/// In bytes; 0 when the field is not a page size.
unsigned PageSizeOf(std::string_view header) {
    const unsigned field = ReadBigEndian(header, 16, 2);
    const unsigned size = field == 1 ? 65536 : field;
    return size >= 512 && (size & (size - 1)) == 0 ? size : 0;
}

bool IsSoundHeader(std::string_view header) {
    constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    if (header.size() < kHeader) return false;
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(header[at]); };
    const unsigned format = ReadBigEndian(header, 44, 4);
    const unsigned encoding = ReadBigEndian(header, 56, 4);
    return header.starts_with(kMagic) && PageSizeOf(header) != 0 && (byte(18) == 1 || byte(18) == 2) &&
           (byte(19) == 1 || byte(19) == 2) && byte(21) == 64 && byte(22) == 32 && byte(23) == 32 && format >= 1 &&
           format <= 4 && encoding >= 1 && encoding <= 3;
}

/// A damaged header hides every page behind it, though they need little of it. One that cannot be right is replaced
/// by that of a store of ours as big as the file, with no free pages: what they held is not read.
void RepairHeader(const std::string& file) {
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    std::string header(kHeader, '\0');
    if (!stream.read(header.data(), kHeader) || IsSoundHeader(header)) return;

    const unsigned pageSize = PageSizeOf(header) != 0 ? PageSizeOf(header) : kFreshPageSize;
    std::string fresh(kHeader, '\0');
    fresh.replace(0, 16, std::string_view("SQLite format 3\0", 16));
    WriteBigEndian(fresh, 16, 2, pageSize == 65536 ? 1 : pageSize);
    // Written and read with a write-ahead log, which may hold the last commits.
    fresh[18] = 2;
    fresh[19] = 2;
    fresh[21] = 64;
    fresh[22] = 32;
    fresh[23] = 32;
    // With the change counter unlike the version at 92, the size comes from the file.
    WriteBigEndian(fresh, 24, 4, 1);
    WriteBigEndian(fresh, 40, 4, 1);
    WriteBigEndian(fresh, 44, 4, 4);
    WriteBigEndian(fresh, 56, 4, 1);
    WriteBigEndian(fresh, 96, 4, SQLITE_VERSION_NUMBER);
    stream.seekp(0);
    stream.write(fresh.data(), kHeader);
    Log::Warning("The header of {} was damaged and is replaced for reading", file);
}

enum class Stop { End, Fault };

struct Reading {
    Stop stop = Stop::Fault;
    int rows = 0;
};

/// In the order of the keys: beyond `from`, or from it when `isIncluded`, or all when there is none.
Statement Seek(sqlite3* database, std::string_view columns, const std::optional<std::string>& from, bool isIncluded,
               std::string_view limit = {}) {
    const char* bound = !from ? "" : isIncluded ? " WHERE key >= ?1" : " WHERE key > ?1";
    Statement statement =
        Prepare(database, fmt::format("SELECT {} FROM preferences{} ORDER BY key{}", columns, bound, limit).c_str());
    if (from) sqlite3_bind_blob64(statement.get(), 1, from->data(), from->size(), SQLITE_TRANSIENT);
    return statement;
}

/// Leaves in `from` the key of the last row read. One for which there is no room ends the reading.
Reading ReadOnward(sqlite3* database, std::optional<std::string>& from, bool isIncluded, Salvaged& rows) {
    const Statement statement = Seek(database, "key, value", from, isIncluded);
    Reading reading;
    int result = SQLITE_MISUSE;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
        from = Column(statement, 0);
        if (!rows.Keep(*from, Column(statement, 1), true)) {
            reading.stop = Stop::End;
            return reading;
        }
        ++reading.rows;
    }
    if (result == SQLITE_DONE) reading.stop = Stop::End;
    return reading;
}

/// The first key at `from` or beyond it, read without its value.
struct Probe {
    Stop stop = Stop::Fault;
    std::optional<std::string> key;
};

Probe FirstKey(sqlite3* database, const std::optional<std::string>& from, bool isIncluded) {
    const Statement statement = Seek(database, "key", from, isIncluded, " LIMIT 1");
    const int result = sqlite3_step(statement.get());
    if (result == SQLITE_ROW) return {Stop::End, Column(statement, 0)};
    return {result == SQLITE_DONE ? Stop::End : Stop::Fault, std::nullopt};
}

/// Keys beyond `last` that a search may reach past a page which cannot be read: each raises an earlier byte, and so
/// leaps further.
std::vector<std::string> LeapsBeyond(const std::string& last) {
    constexpr unsigned kLastByte = 0xFF;
    // The game's keys are short; a long one that damage made is raised only in its last bytes, or its leaps would
    // grow with the square of its length.
    constexpr std::size_t kMostRaisedBytes = 64;
    std::vector<std::string> leaps;
    const std::size_t lowest = last.size() > kMostRaisedBytes ? last.size() - kMostRaisedBytes : 0;
    for (std::size_t index = last.size(); index-- > lowest;) {
        const unsigned byte = static_cast<unsigned char>(last[index]);
        if (byte < kLastByte) leaps.push_back(last.substr(0, index) + static_cast<char>(byte + 1));
    }
    const unsigned first = last.empty() ? 0 : static_cast<unsigned char>(last[0]) + 1;
    for (unsigned byte = first + 1; byte <= kLastByte; ++byte) leaps.emplace_back(1, static_cast<char>(byte));
    return leaps;
}

/// Every row that the database still gives: a row that fails is skipped, and a search leaps past a page that
/// cannot be read. What lies between two such pages may stay out of reach of the leaps, so the rows are then read
/// from the end back as well.
void ReadableRows(sqlite3* database, bool& isWhole, Salvaged& rows) {
    std::optional<std::string> last;
    bool isIncluded = false;
    bool hasFault = false;
    for (int faults = 0; faults < kMostFaults; ++faults) {
        const Reading reading = ReadOnward(database, last, isIncluded, rows);
        if (reading.stop == Stop::End) break;
        hasFault = true;
        // A row at which the reading began and that failed at once is passed.
        if (isIncluded && reading.rows == 0) {
            isIncluded = false;
            continue;
        }
        isIncluded = false;
        // When its key can be read alone, the row after the last one is what fails, and is passed.
        if (const Probe next = FirstKey(database, last, false); next.stop == Stop::End) {
            if (!next.key) break;
            last = next.key;
            continue;
        }
        std::optional<Probe> landing;
        for (const std::string& leap : LeapsBeyond(last.value_or(""))) {
            if (const Probe probe = FirstKey(database, leap, true); probe.stop == Stop::End) {
                landing = probe;
                break;
            }
        }
        if (!landing || !landing->key) break;
        last = landing->key;
        isIncluded = true;
    }
    isWhole = !hasFault;
    if (isWhole) return;

    const Statement backwards = Prepare(database, "SELECT key, value FROM preferences ORDER BY key DESC");
    while (sqlite3_step(backwards.get()) == SQLITE_ROW) {
        if (!rows.Keep(Column(backwards, 0), Column(backwards, 1), false)) return;
    }
}

// ---- Pages that no search reaches, such as those below a lost inner page. Every page of the table, and no other, is
// a page of an index tree, whose every cell, inner or not, is a whole entry.

constexpr unsigned char kIndexInner = 0x02;
constexpr unsigned char kIndexLeaf = 0x0A;

/// Bounded reads in the bytes of a file; one that would go beyond them answers nothing.
class PageBytes {
public:
    explicit PageBytes(std::string_view file) : m_file(file) {
        m_pageSize = IsSoundHeader(m_file) ? PageSizeOf(m_file) : kFreshPageSize;
        const std::size_t reserved = IsSoundHeader(m_file) ? static_cast<unsigned char>(m_file[20]) : 0;
        m_usable = m_pageSize - reserved;
    }

    std::size_t PageCount() const { return m_file.size() / m_pageSize; }
    std::size_t Usable() const { return m_usable; }

    /// Of page `page`, counted from 1, at `at` within it.
    std::optional<std::string_view> At(std::size_t page, std::size_t at, std::size_t length) const {
        if (page == 0 || page > PageCount() || at > m_usable || length > m_usable - at) return std::nullopt;
        return m_file.substr((page - 1) * m_pageSize + at, length);
    }

    std::optional<unsigned> Number(std::size_t page, std::size_t at, std::size_t length) const {
        const std::optional<std::string_view> bytes = At(page, at, length);
        return bytes ? std::optional(ReadBigEndian(*bytes, 0, length)) : std::nullopt;
    }

private:
    std::string_view m_file;
    std::size_t m_pageSize;
    std::size_t m_usable;
};

/// A variable-length integer, as the file writes them; moves `at` past it.
std::optional<std::uint64_t> Varint(std::string_view bytes, std::size_t& at) {
    constexpr int kLongest = 9;
    std::uint64_t number = 0;
    for (int index = 0; index < kLongest; ++index, ++at) {
        if (at >= bytes.size()) return std::nullopt;
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (index == kLongest - 1) {
            ++at;
            return number << 8U | byte;
        }
        number = number << 7U | (byte & 0x7FU);
        if ((byte & 0x80U) == 0) {
            ++at;
            return number;
        }
    }
    return std::nullopt;
}

/// The pages of the free list, which may hold entries deleted or replaced since.
std::set<std::size_t> FreePages(const PageBytes& pages, std::string_view file) {
    std::set<std::size_t> free;
    if (!IsSoundHeader(file)) return free;
    for (std::size_t trunk = ReadBigEndian(file, 32, 4); trunk != 0 && !free.contains(trunk);) {
        free.insert(trunk);
        // No more than the trunk holds.
        const std::size_t count =
            std::min<std::size_t>(pages.Number(trunk, 4, 4).value_or(0), (pages.Usable() - 8) / 4);
        for (std::size_t index = 0; index < count; ++index) {
            if (const std::optional<unsigned> leaf = pages.Number(trunk, 8 + 4 * index, 4)) free.insert(*leaf);
        }
        trunk = pages.Number(trunk, 0, 4).value_or(0);
    }
    return free;
}

/// The payload of the cell at `at` of an index page, with what it has on pages of overflow. A page of overflow is of
/// one cell only: one that a chain reaches again, as a damaged file may lead many cells to the same pages, is not read.
std::optional<std::string> Payload(const PageBytes& pages, std::size_t page, std::size_t at,
                                   std::vector<bool>& isOverflowRead) {
    const std::optional<std::string_view> cell = pages.At(page, at, pages.Usable() - at);
    if (!cell) return std::nullopt;
    std::size_t position = 0;
    const std::optional<std::uint64_t> size = Varint(*cell, position);
    const std::size_t usable = pages.Usable();
    const std::size_t most = (usable - 12) * 64 / 255 - 23;
    const std::size_t least = (usable - 12) * 32 / 255 - 23;
    if (!size || *size > pages.PageCount() * usable) return std::nullopt;
    std::size_t local = *size;
    if (*size > most) {
        const std::size_t spread = least + (*size - least) % (usable - 4);
        local = spread <= most ? spread : least;
    }
    if (local > cell->size() - position) return std::nullopt;
    std::string payload(cell->substr(position, local));
    std::optional<unsigned> next = local < *size ? pages.Number(page, at + position + local, 4) : std::nullopt;
    while (payload.size() < *size) {
        if (!next || *next == 0 || *next > pages.PageCount() || isOverflowRead.at(*next)) return std::nullopt;
        isOverflowRead.at(*next) = true;
        const std::size_t part = std::min<std::size_t>(*size - payload.size(), usable - 4);
        const std::optional<std::string_view> bytes = pages.At(*next, 4, part);
        if (!bytes) return std::nullopt;
        payload += *bytes;
        next = pages.Number(*next, 0, 4);
    }
    return payload;
}

/// The key and the value that a payload holds, when it is a record of two texts or blobs.
std::optional<std::pair<std::string, std::string>> Entry(std::string_view payload) {
    std::size_t position = 0;
    const std::optional<std::uint64_t> headerSize = Varint(payload, position);
    if (!headerSize || *headerSize > payload.size()) return std::nullopt;
    std::array<std::size_t, 2> lengths{};
    for (std::size_t& length : lengths) {
        const std::optional<std::uint64_t> type = Varint(payload, position);
        // Blobs are even from 12, texts odd from 13.
        if (!type || *type < 12) return std::nullopt;
        length = (*type - 12) / 2;
    }
    if (position != *headerSize || lengths[0] > payload.size() - position ||
        lengths[1] != payload.size() - position - lengths[0]) {
        return std::nullopt;
    }
    return std::pair(std::string(payload.substr(position, lengths[0])),
                     std::string(payload.substr(position + lengths[0])));
}

/// Every whole entry on a page of an index tree that is not free, which has no key kept yet. Of two with one key, the
/// first page's is kept.
void RowsInPages(std::string_view file, Salvaged& rows) {
    const PageBytes pages(file);
    const std::set<std::size_t> free = FreePages(pages, file);
    std::vector<bool> isOverflowRead(pages.PageCount() + 1);
    for (std::size_t page = 2; page <= pages.PageCount(); ++page) {
        const std::optional<unsigned> kind = pages.Number(page, 0, 1);
        if (free.contains(page) || (kind != kIndexInner && kind != kIndexLeaf)) continue;
        const std::size_t pointers = kind == kIndexInner ? 12 : 8;
        const unsigned count = pages.Number(page, 3, 2).value_or(0);
        for (std::size_t index = 0; index < count; ++index) {
            const std::optional<unsigned> cell = pages.Number(page, pointers + 2 * index, 2);
            const std::size_t skipped = kind == kIndexInner ? 4 : 0;
            const std::optional<std::string> payload =
                cell ? Payload(pages, page, *cell + skipped, isOverflowRead) : std::nullopt;
            auto entry = payload ? Entry(*payload) : std::nullopt;
            if (entry && !rows.Keep(std::move(entry->first), std::move(entry->second), false)) return;
        }
    }
}

/// Reads a copy, so that the damaged file stays as it is: with its log, a store is written as it is read.
Rows ReadableRowsOf(const std::string& damaged) {
    const std::string copy = damaged + ".reading";
    const auto removeCopy = [&] {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::error_code absent;
            fs::remove(copy + suffix, absent);
        }
    };
    removeCopy();
    const auto sizeOf = [](const std::string& file) {
        std::error_code absent;
        const std::uintmax_t size = fs::file_size(file, absent);
        return absent ? 0 : size;
    };
    Salvaged rows(sizeOf(damaged) + sizeOf(damaged + "-wal"));
    bool isWhole = false;
    try {
        for (const char* suffix : {"", "-wal"}) {
            if (!fs::exists(damaged + suffix)) continue;
            MakePrivate(copy + suffix);
            fs::copy_file(damaged + suffix, copy + suffix, fs::copy_options::overwrite_existing);
            fs::permissions(copy + suffix, fs::perms::owner_read | fs::perms::owner_write);
        }
        RepairHeader(copy);
        sqlite3* opened = nullptr;
        const int result = sqlite3_open_v2(copy.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
        std::shared_ptr<sqlite3> database(opened, sqlite3_close);
        // Exclusive, the log needs no shared index. A writable schema lets a file shorter than its header says be
        // read as far as it goes; nothing is written.
        if (result == SQLITE_OK &&
            Execute(opened, "PRAGMA locking_mode = EXCLUSIVE; PRAGMA writable_schema = ON") == SQLITE_OK) {
            ReadableRows(opened, isWhole, rows);
        }
        database.reset();
        // The database is closed here, and its log written into the copy.
        if (!isWhole && !rows.IsFull()) {
            const std::size_t before = rows.rows.size();
            RowsInPages(ReadFile(copy).value_or(""), rows);
            Log::Info("Pages that no search reaches gave {} more entries", rows.rows.size() - before);
        }
        if (rows.IsFull()) Log::Warning("What {} holds is more than its size: the rest is not read", damaged);
    } catch (const fs::filesystem_error& error) {
        Log::Warning("Nothing could be read from {}: {}", damaged, error.what());
    }
    removeCopy();
    return std::move(rows.rows);
}

}  // namespace

Preferences::Preferences(const std::string& file) {
    int result = Open(file);
    if (IsDamaged(result)) {
        m_database.reset();
        m_values.clear();
        // Read before the file is moved, so that a kill meanwhile leaves it to be read again.
        const Rows rows = ReadableRowsOf(file);
        const std::string damaged = SetAside(file);
        result = Open(file);
        if (result == SQLITE_OK) {
            for (const auto& [key, value] : rows) {
                m_values.insert_or_assign(key, value);
                m_changed.insert(key);
            }
            MarkDamaged(fmt::format("{} entries could be read from {}", rows.size(), damaged));
        }
    }
    if (result != SQLITE_OK) throw std::runtime_error(fmt::format("cannot open {}: {}", file, sqlite3_errstr(result)));
}

void Preferences::MarkDamaged(std::string_view what) {
    Log::Warning("Saved data was damaged: {}", what);
    m_values.insert_or_assign(std::string(kLostData), "1");
    m_changed.emplace(kLostData);
    Commit();
}

std::optional<std::string> Preferences::SealedDeviceId() const {
    const auto entry = m_values.find(kSealedDeviceId);
    return entry == m_values.end() ? std::nullopt : std::optional(entry->second);
}

void Preferences::SetSealedDeviceId(std::string_view sealed) {
    m_values.insert_or_assign(std::string(kSealedDeviceId), std::string(sealed));
    m_changed.emplace(kSealedDeviceId);
    Commit();
}

bool Preferences::HoldsValues() const {
    return std::ranges::any_of(
        m_values, [](const auto& entry) { return entry.first != kLostData && entry.first != kSealedDeviceId; });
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

    // A file may read whole and still be damaged: where a write goes, so that every commit would fail, or in the order
    // of its keys, so that a key is found twice and a write to it may not read back.
    const Statement check = Prepare(database, "PRAGMA integrity_check(1)");
    if (!check) return sqlite3_errcode(database);
    result = sqlite3_step(check.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE) return result;
    if (result == SQLITE_DONE || Column(check, 0) != "ok") return SQLITE_CORRUPT;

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
