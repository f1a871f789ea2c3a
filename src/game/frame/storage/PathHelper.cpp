/*
 * Finds the folders that can be written to, once, and resolves relative paths against them in a
 * fixed order. Reading takes the first root that holds the file; saving tries the existing copy
 * first and then the roots in the same order, so that a later read finds what was written last.
 * File system errors raised while probing or writing become a warning and a false result.
 */
#include "game/frame/storage/PathHelper.h"

#include <algorithm>
#include <fstream>

#include "base/Files.h"
#include "base/Log.h"
#include "base/Random.h"
#include "device/storage/DataFolder.h"
#include "engine/scene/Resources.h"
#include "game/frame/G.h"
#include "game/frame/settings/BuildSettings.h"

namespace zq::PathHelper {
namespace {

namespace fs = std::filesystem;

void EnsureDirectory(const fs::path& directory) {
    if (fs::exists(directory)) return;
    Log::Info("creating directory: {}", directory.string());
    fs::create_directories(directory);
}

// The parent must already exist, so at most the last folder is created: `storage/sdcard0` is
// passed over on a device without `storage`.
bool IsUsable(const fs::path& candidate) {
    try {
        if (!fs::is_directory(candidate.parent_path())) return false;
        EnsureDirectory(candidate);
        if (IsDirectoryWritable(candidate)) return true;
        Log::Warning("persistent data path not writable: {}", candidate.string());
    } catch (const std::system_error& error) {
        Log::Warning("{}", error.what());
    }
    return false;
}

std::vector<fs::path> FindRoots() {
    const std::string& id = G::BuildSettings().AndroidBundleId;
    const std::vector<std::string> internal = {"storage/emulated/0/Android/data/" + id + "/files",
                                               "data/data/" + id + "/files"};
    const std::vector<std::string> external = {"storage/sdcard0", "storage/sdcard1", "mnt/sdcard"};

    std::vector<fs::path> roots;
    // Each group gives at most one root, its first usable candidate, so two card paths do not both
    // become roots.
    for (const auto& candidates : {internal, external}) {
        for (const std::string& candidate : candidates) {
            const std::optional<fs::path> path = PathInside(device::DataFolder::StorageRoot(), candidate);
            if (!path || !IsUsable(*path)) continue;
            roots.push_back(*path);
            break;
        }
    }
    const fs::path own = device::DataFolder::Path();
    // The platform's folder is added without a test, so the list is never empty and
    // `persistentDataPath` may call `front()`.
    if (std::find(roots.begin(), roots.end(), own) == roots.end()) roots.push_back(own);
    return roots;
}

bool TryWrite(const fs::path& path, std::string_view bytes) {
    try {
        EnsureDirectory(path.parent_path());
        WriteFile(path, bytes);
        return true;
    } catch (const std::system_error& error) {
        Log::Warning("couldn't save data to: {}\n{}", path.string(), error.what());
        return false;
    }
}

}  // namespace

const std::vector<fs::path>& persistentDataPaths() {
    // The search runs on the first call. A card inserted or removed later does not change the
    // list.
    static const std::vector<fs::path> roots = FindRoots();
    return roots;
}

const fs::path& persistentDataPath() {
    return persistentDataPaths().front();
}

std::optional<fs::path> GetPersistentFile(std::string_view relativePath) {
    for (const fs::path& root : persistentDataPaths()) {
        if (FileExists(root, relativePath)) return PathInside(root, relativePath);
    }
    return {};
}

bool FileExists(const fs::path& root, std::string_view relativePath) {
    const std::optional<fs::path> path = PathInside(root, relativePath);
    std::error_code ignored;
    return path && fs::is_regular_file(*path, ignored);
}

bool SaveData(std::string_view relativePath, std::string_view bytes) {
    const std::optional<fs::path> old = GetPersistentFile(relativePath);
    // Writing over the existing copy comes first, since a second copy under another root could
    // hide it or be hidden by it.
    if (old && TryWrite(*old, bytes)) return true;

    for (const fs::path& root : persistentDataPaths()) {
        const std::optional<fs::path> path = PathInside(root, relativePath);
        if (!path || path == old || !TryWrite(*path, bytes)) continue;
        std::error_code ignored;
        if (old) fs::remove(*old, ignored);
        // An old copy that will not go away may still hide the new one.
        if (GetPersistentFile(relativePath) == path) return true;
    }
    Log::Warning("couldn't save data to any persistent data path");
    return false;
}

bool IsDirectoryWritable(const fs::path& path) {
    const fs::path probe = path / std::to_string(SystemEntropy());
    // The temporary stream is closed at the end of this condition, before the probe is removed. A
    // folder where files can be made but not removed counts as not writable.
    if (!std::ofstream(probe)) return false;
    std::error_code failure;
    return fs::remove(probe, failure);
}

std::string GetStreamingAssetsFolder() {
    return Resources::Folder() + "/";
}

}  // namespace zq::PathHelper
