/*
 * Reads and replaces whole files, and resolves paths relative to a root or to the program. A write
 * goes to a new file beside the target, which is then renamed over it, so a reader finds either
 * the old bytes or the new ones.
 */
#include "base/Files.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include <fmt/core.h>
#include <unistd.h>

#include "base/Random.h"
#include "base/Text.h"

namespace zq {
namespace {

namespace fs = std::filesystem;
using File = std::unique_ptr<std::FILE, decltype([](std::FILE* file) { std::fclose(file); })>;

bool WriteNewFile(const fs::path& path, std::string_view bytes, Durability durability) {
    // "x" refuses a file that already exists, and "e" keeps the descriptor from programs started
    // by exec.
    const File file(std::fopen(path.c_str(), "wbxe"));
    if (!file) return false;
    // `fwrite` returns 0 for an empty item, which would look like a failure.
    if (!bytes.empty() && std::fwrite(bytes.data(), bytes.size(), 1, file.get()) != 1) return false;
    // `fsync` sees only what has left the stdio buffer, so the flush comes first.
    return std::fflush(file.get()) == 0 && (durability == Durability::Cached || fsync(fileno(file.get())) == 0);
}

}  // namespace

std::optional<std::string> ReadFile(const fs::path& path) {
    const File file(std::fopen(path.c_str(), "rbe"));
    if (!file) return std::nullopt;

    std::string bytes;
    char chunk[1 << 16];
    // A short read is the end of the file, or a failure; reading on from either is no use.
    for (std::size_t count = sizeof chunk; count == sizeof chunk;) {
        count = std::fread(chunk, 1, sizeof chunk, file.get());
        bytes.append(chunk, count);
    }
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

void WriteFile(const fs::path& path, std::string_view bytes, Durability durability) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());

    // The same folder means the same file system, which `rename` needs; the random part keeps
    // concurrent writers apart.
    const fs::path temporary = fmt::format("{}.{:x}.tmp", path.string(), SystemEntropy());
    if (WriteNewFile(temporary, bytes, durability) && std::rename(temporary.c_str(), path.c_str()) == 0) return;

    // Saved first, because `remove` may overwrite `errno`.
    const int error = errno;
    std::remove(temporary.c_str());
    throw std::system_error(error, std::generic_category(), "cannot write " + path.string());
}

std::optional<fs::path> PathInside(const fs::path& root, std::string_view relative) {
    const fs::path path = fs::path(relative).lexically_normal();
    // Normalising leaves ".." only at the front of a relative path that climbs out: "a/../../b"
    // becomes "../b", while "a/../b" is just "b". A NUL is refused since C file calls would end
    // the path there.
    if (path.empty() || path.is_absolute() || *path.begin() == ".." || Contains(relative, {"\0", 1})) {
        return std::nullopt;
    }
    return root / path;
}

fs::path ProgramFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

}  // namespace zq
