#pragma once

#include <optional>
#include <string_view>

namespace zq {

/// The digest that a guarded resource had when the game was built, or nothing for one that is not guarded. The
/// definition is made by the packer from the packaged files.
std::optional<int> PackedDigest(std::string_view resource);

}  // namespace zq
