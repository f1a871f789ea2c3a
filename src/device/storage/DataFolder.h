#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "base/ProcessWide.h"

namespace zq::device {

class Preferences;

/// The one folder that holds every file the application writes. It belongs to one process at a time.
class DataFolder : public ProcessWide<DataFolder> {
public:
    /// "zanquorim" in the user's data directory.
    static std::filesystem::path Default();

    /// Throws, with one line for the player, when the folder cannot be written or another process has it.
    explicit DataFolder(const std::filesystem::path& path);

    static const std::filesystem::path& Path() { return Current().m_path; }
    /// Stands for the root of a phone's file system: its storage paths are resolved under this.
    static std::filesystem::path StorageRoot() { return Path() / "storage"; }

    /// Made up on first use of the folder, and the same ever after. The store keeps a copy sealed with a key of this
    /// machine and user, which brings back an id file that was lost, emptied or changed; carried to another machine
    /// the copy opens no more. An id made anew while the store held values tells the player that some were lost.
    std::string DeviceId(Preferences& store) const;

    /// A seam for tests: what the machine's identity file holds, where empty stands for a machine without one.
    /// Nothing stands for the system's own.
    static void SetMachineIdentity(std::optional<std::string> identity) { s_machineIdentity = std::move(identity); }

private:
    std::filesystem::path m_path;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_lock{nullptr, std::fclose};
    static inline std::optional<std::string> s_machineIdentity;
};

}  // namespace zq::device
