#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "base/ProcessWide.h"

struct sqlite3;

namespace zq::device {

/// The device's store of small values: read once, kept in memory, and written back together at the end of each frame.
/// So whenever the process is killed, the file holds the state at the end of some frame.
class Preferences : public ProcessWide<Preferences> {
public:
    /// A file that is not a readable store is set aside under another name, and every entry that can still be read
    /// from it is copied into a new one. Throws when none can be made.
    explicit Preferences(const std::string& file);
    ~Preferences();

    static bool Has(std::string_view key) { return Current().m_values.contains(key); }
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int fallback = 0);
    static void SetInt(std::string_view key, int value) { SetString(key, std::to_string(value)); }
    static void Delete(std::string_view key);

    /// Writes what has changed. A failure is logged once and loses nothing: the changes wait for the next call.
    bool Commit();
    /// A seam for tests, which play a full disk with it: asked at each commit that has changes, before anything is
    /// written, whether this one may succeed. One that may not is written and rolled back.
    void SetCommitGate(std::function<bool()> gate) { m_commitGate = std::move(gate); }

    /// Whether stored data was found damaged since the player was last told. It outlasts restarts.
    static bool HasLostData() { return Has(kLostData); }
    static void ForgetLostData() { Delete(kLostData); }
    /// Logs what was lost, and saves at once that the player is to hear of it.
    void MarkDamaged(std::string_view what);

    // The device id, sealed by the data folder. These, and the mark of lost data, are the store's own entries.
    std::optional<std::string> SealedDeviceId() const;
    void SetSealedDeviceId(std::string_view sealed);
    /// Whether it holds any entry but its own.
    bool HoldsValues() const;

private:
    static constexpr std::string_view kLostData = "device/lost-data";
    static constexpr std::string_view kSealedDeviceId = "device/sealed-id";

    /// Answers an SQLite result code.
    int Open(const std::string& file);
    bool WriteChanges() const;

    std::shared_ptr<sqlite3> m_database;
    std::map<std::string, std::string, std::less<>> m_values;
    std::set<std::string> m_changed;
    bool m_isFailing = false;
    std::function<bool()> m_commitGate;
};

}  // namespace zq::device
