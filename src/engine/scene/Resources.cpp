/*
 * Resolves a resource path below the current folder and reads the file found there; Read is
 * TryRead with an exception in place of the empty answer.
 */
#include "engine/scene/Resources.h"

#include <fmt/core.h>

#include "base/Files.h"

namespace zq {

std::string Resources::DefaultFolder() {
    return ProgramFolder().parent_path() / "share" / "zanquorim";
}

bool Resources::Has(std::string_view path) {
    const auto file = PathInside(Folder(), path);
    // Passing an error code makes a failed lookup count as absent instead of throwing.
    std::error_code unreadable;
    return file && std::filesystem::is_regular_file(*file, unreadable);
}

std::optional<std::string> Resources::TryRead(std::string_view path) {
    const auto file = PathInside(Folder(), path);
    return file ? ReadFile(*file) : std::nullopt;
}

std::string Resources::Read(std::string_view path) {
    if (std::optional<std::string> bytes = TryRead(path)) return std::move(*bytes);
    throw std::runtime_error(fmt::format("the resource \"{}\" is missing", path));
}

}  // namespace zq
