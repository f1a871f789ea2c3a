#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "base/ProcessWide.h"

namespace zq::device {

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

    /// Made up on first use of the folder, and the same ever after.
    std::string DeviceId() const;

private:
    std::filesystem::path m_path;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_lock{nullptr, std::fclose};
};

}  // namespace zq::device
