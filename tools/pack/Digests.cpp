#include "pack/Digests.h"

#include <fmt/core.h>

#include "base/TextHash.h"

namespace zq::pack {
namespace {

/// What the game tests for changes: the ball prices, and the boards that both sides of a duel must share.
bool IsGuarded(std::string_view path) {
    return path == "Json/BallProduct.json" || path.starts_with("Json/PVP_Map/");
}

/// A resource path goes into a string literal as it is.
void ExpectPlain(const std::string& path) {
    if (path.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-./") !=
        std::string::npos) {
        throw std::runtime_error("a guarded file needs a plainer name: " + path);
    }
}

}  // namespace

std::string DigestSource(const Files& packaged) {
    std::string entries;
    int count = 0;
    for (const auto& [path, bytes] : packaged) {
        if (!IsGuarded(path)) continue;
        ExpectPlain(path);
        entries += fmt::format("    {{\"{}\", {}}},\n", path, TextHash(bytes));
        ++count;
    }
    return fmt::format(R"(// Made by zanquorim-pack from the packaged files, each time they change.
#include "game/player/PackedDigests.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zq {{
namespace {{

using Entry = std::pair<std::string_view, int>;

constexpr std::array<Entry, {}> kDigests{{{{
{}}}}};

}}  // namespace

std::optional<int> PackedDigest(std::string_view resource) {{
    const auto found = std::ranges::find(kDigests, resource, &Entry::first);
    if (found == kDigests.end()) return std::nullopt;
    return found->second;
}}

}}  // namespace zq
)",
                       count, entries);
}

}  // namespace zq::pack
