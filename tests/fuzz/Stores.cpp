// What a damaged preference store can hold, which is then salvaged.

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <fmt/core.h>
#include <sqlite3.h>

#include "Target.h"
#include "base/Files.h"
#include "base/Log.h"
#include "device/storage/Preferences.h"
#include "support/TemporaryFolder.h"

namespace zq::fuzz {
namespace {

namespace fs = std::filesystem;
using device::Preferences;
using Entries = std::map<std::string, std::string>;

/// The folder of a store, emptied for each input.
class Place {
public:
    std::string Store() const { return m_folder / "preferences.sqlite"; }

    void Clear() const {
        for (const fs::directory_entry& entry : fs::directory_iterator(m_folder.Path())) fs::remove_all(entry.path());
    }

    void Write(std::string_view bytes) const {
        Clear();
        std::ofstream(Store(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    test::TemporaryFolder m_folder;
};

/// Every entry of a store, read by SQLite alone; nothing unless it reads whole, with each key once.
std::optional<Entries> EntriesOf(const std::string& store) {
    sqlite3* opened = nullptr;
    sqlite3_open_v2(store.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(opened, sqlite3_close);
    sqlite3_stmt* prepared = nullptr;
    sqlite3_prepare_v2(opened, "SELECT key, value FROM preferences", -1, &prepared, nullptr);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> rows(prepared, sqlite3_finalize);
    const auto column = [&](int index) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(prepared, index));
        return bytes ? std::string(bytes, sqlite3_column_bytes(prepared, index)) : "";
    };
    Entries entries;
    int result = SQLITE_MISUSE;
    while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
        if (!entries.emplace(column(0), column(1)).second) return std::nullopt;
    }
    return result == SQLITE_DONE ? std::optional(std::move(entries)) : std::nullopt;
}

/// A store written by the preferences as the game writes them, in a few commits; `erased` are deleted in the last.
std::string Written(const Place& place, const Entries& entries, const std::set<std::string>& erased = {}) {
    place.Clear();
    {
        Preferences store(place.Store());
        int count = 0;
        for (const auto& [key, value] : entries) {
            Preferences::SetString(key, value);
            if (++count % 50 == 0) store.Commit();
        }
        store.Commit();
        for (const std::string& key : erased) Preferences::Delete(key);
    }
    return ReadFile(place.Store()).value();
}

/// Enough rows for a tree of several pages, with inner ones, and a value that runs onto pages of overflow.
Entries ManyEntries(int count) {
    Entries entries;
    for (int number = 0; number < count; ++number) {
        entries[fmt::format("stage/{:03}/score", number)] = std::to_string(number * 7919 % 100'000);
    }
    entries["classicUserData"] = fmt::format(R"({{"balls":[{}1]}})", std::string(6000, '1'));
    return entries;
}

/// All keys but every `every`-th.
std::set<std::string> KeysOf(const Entries& entries, int every) {
    std::set<std::string> keys;
    int count = 0;
    for (const auto& [key, value] : entries) {
        if (count++ % every != 0) keys.insert(key);
    }
    return keys;
}

constexpr std::size_t kPageSize = 4096;

/// Where a page of a store begins, counting from 1.
std::size_t PageStart(std::size_t page) {
    return (page - 1) * kPageSize;
}

/// The first trunk of the free list, as the header has it.
std::size_t FirstFreePage(std::string_view store) {
    std::size_t page = 0;
    for (std::size_t at = 32; at < 36; ++at) page = page << 8U | static_cast<unsigned char>(store.at(at));
    return page;
}

/// The store with `bytes` written over it at `at`.
std::string Altered(std::string store, std::size_t at, std::string_view bytes) {
    store.replace(at, bytes.size(), bytes);
    return store;
}

/// A leaf full of copies of the cell of `key`, under other keys that begin with `first` onward, all of which lead to
/// its pages of overflow.
std::string CopiesOfCell(const std::string& store, std::string_view key, char first) {
    // As the cell is laid out on pages of 4096 bytes, for a payload of two to three pages.
    constexpr std::size_t kSize = 2;
    constexpr std::size_t kRecordHeader = 4;
    constexpr std::size_t kCell = kSize + 489 + 4;
    constexpr std::size_t kCopies = 8;
    const std::string cell = store.substr(store.find(key) - kRecordHeader - kSize, kCell);
    std::string page(kPageSize, '\0');
    page[0] = '\x0A';
    page[4] = static_cast<char>(kCopies);
    for (std::size_t copy = 0; copy < kCopies; ++copy) {
        const std::size_t at = kPageSize - (copy + 1) * kCell;
        page.replace(at, kCell, cell);
        page[at + kSize + kRecordHeader] = static_cast<char>(first + copy);
        page[8 + 2 * copy] = static_cast<char>(at >> 8U);
        page[9 + 2 * copy] = static_cast<char>(at & 0xFFU);
    }
    return page;
}

/// Room for what the store and the target add of their own.
constexpr std::size_t kOwnEntries = 64;

/// Salvages the bytes as the store that the game finds, then checks that what was kept is stored and reads back, and
/// that the new store takes writes.
void Salvage(const Place& place, std::string_view bytes) {
    place.Write(bytes);
    const std::string store = place.Store();
    try {
        Preferences salvaged(store);
        const bool isSetAside = fs::exists(store + ".unreadable-1");
        Require(!isSetAside || Preferences::HasLostData(), "a store that was set aside is marked");
        Preferences::SetString("fuzz/after", "works");
        Require(salvaged.Commit(), "what was salvaged is stored");
    } catch (const std::runtime_error& error) {
        Require(false, error.what());
    }
    const std::optional<Entries> stored = EntriesOf(store);
    Require(stored.has_value(), "the new store reads whole");
    // Every byte of a whole entry lies on a page of the file, however many entries a damaged one leads there.
    std::size_t size = 0;
    for (const auto& [key, value] : *stored) size += key.size() + value.size();
    Require(size <= bytes.size() + kOwnEntries, "the salvage holds no more than the file");
    const Preferences again(store);
    Require(!fs::exists(store + ".unreadable-2"), "the new store opens whole");
    for (const auto& [key, value] : *stored) {
        Require(Preferences::Has(key) && Preferences::GetString(key) == value, "what was stored reads back");
    }
    Require(Preferences::GetString("fuzz/after") == "works", "a write after the salvage reads back");
}

}  // namespace

Target Stores() {
    const auto place = std::make_shared<Place>();
    const Entries few{{"language", "de"}, {"sound", "1"}, {"name", "Ann \xC3\xA4"}, {"empty", ""}};
    const Entries many = ManyEntries(400);
    const std::string small = Written(*place, few);
    const std::string full = Written(*place, many);
    const std::string emptied = Written(*place, many, KeysOf(many, 5));
    std::vector<std::string> seeds{
        small,
        full,
        emptied,
        // Faults found before, each kept as it was met.
        // A header that speaks of a vacuum's map of pages, which no write can keep: the store reads, but takes none.
        Altered(small, 52, {"\x0E\0\0\0", 4}),
        // A key changed into the next one: the store reads, with that key twice.
        Altered(full, full.find("stage/258/score") + std::string_view("stage/25").size(), "9"),
        // A root that no search reads, and a trunk of the free list that counts four billion leaves.
        Altered(Altered(emptied, PageStart(2), "\x0D"), PageStart(FirstFreePage(emptied)) + 4, "\xFF\xFF\xFF\xFF"),
        // Many entries that lead to the same pages of overflow, which would make of the file many times its size: on
        // pages beyond the tree, behind a root that no search reads, and on leaves of the tree.
        Altered(full, PageStart(2), "\x0D") + CopiesOfCell(full, "classicUserData", 'A') +
            CopiesOfCell(full, "classicUserData", 'a'),
        Altered(Altered(full, PageStart(6), CopiesOfCell(full, "classicUserData", 'A')), PageStart(7),
                CopiesOfCell(full, "classicUserData", 'a')),
    };
    return {std::move(seeds), [place](std::string_view bytes) { Salvage(*place, bytes); }};
}

}  // namespace zq::fuzz
