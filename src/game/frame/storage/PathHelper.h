#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The places where the game may keep files. A relative path that would lead out of a root names nothing.
namespace zq::PathHelper {

/// The usable roots, best first: internal storage, a memory card, the platform's data folder. Searched once.
const std::vector<std::filesystem::path>& persistentDataPaths();
const std::filesystem::path& persistentDataPath();

/// The file under the first root that has it.
std::optional<std::filesystem::path> GetPersistentFile(std::string_view relativePath);
bool FileExists(const std::filesystem::path& root, std::string_view relativePath);

/// Rewrites the file where it is, or else writes it under the first root that takes it. A failure loses nothing.
bool SaveData(std::string_view relativePath, std::string_view bytes);

bool IsDirectoryWritable(const std::filesystem::path& path);
std::string GetStreamingAssetsFolder();

}  // namespace zq::PathHelper
