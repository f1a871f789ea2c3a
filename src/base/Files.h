#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zq {

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

enum class Durability {
    /// The bytes are on the disk before the file is replaced.
    Synced,
    /// For what can be made again, such as caches and build products.
    Cached,
};

/// Replaces the file in one step, making its folder if need be. On failure it throws `std::system_error` and leaves
/// the old file as it was.
void WriteFile(const std::filesystem::path& path, std::string_view bytes, Durability durability = Durability::Synced);

/// `relative` under `root`, or nothing when it is absolute or would lead out of `root`.
std::optional<std::filesystem::path> PathInside(const std::filesystem::path& root, std::string_view relative);

/// The folder of the running program.
std::filesystem::path ProgramFolder();

}  // namespace zq
