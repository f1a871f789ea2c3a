#include "device/storage/DataFolder.h"

#include <cstdlib>

#include <fmt/core.h>
#include <sys/file.h>

#include "base/Files.h"
#include "base/Random.h"
#include "base/Text.h"

namespace zq::device {

namespace fs = std::filesystem;

fs::path DataFolder::Default() {
    const auto variable = [](const char* name) { return fs::path(std::getenv(name) ? std::getenv(name) : ""); };
    const fs::path dataHome = variable("XDG_DATA_HOME");
    return (dataHome.is_absolute() ? dataHome : variable("HOME") / ".local" / "share") / "zanquorim";
}

DataFolder::DataFolder(const fs::path& path) : m_path(fs::absolute(path)) {
    std::error_code shownByTheLock;
    fs::create_directories(m_path, shownByTheLock);
    m_lock.reset(std::fopen((m_path / "lock").c_str(), "ae"));
    if (!m_lock)
        throw std::system_error(errno, std::generic_category(), "cannot write to the data folder " + m_path.string());
    if (flock(fileno(m_lock.get()), LOCK_EX | LOCK_NB) != 0) {
        throw std::runtime_error(
            fmt::format("another instance is using {}; give this one its own --data-dir", m_path.string()));
    }
}

std::string DataFolder::DeviceId() const {
    const fs::path file = m_path / "device-id";
    std::string id(Trim(ReadFile(file).value_or("")));
    if (id.empty()) {
        id = fmt::format("{:016x}{:016x}", SystemEntropy(), SystemEntropy());
        WriteFile(file, id + "\n");
        // The guest account's password is derived from it.
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    }
    return id;
}

}  // namespace zq::device
