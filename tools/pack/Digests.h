#pragma once

#include <string>

#include "pack/Plan.h"

namespace zq::pack {

/// The C++ source that builds the digests of the guarded packaged files into the game, since a digest that is packaged
/// beside its file can be changed with it.
std::string DigestSource(const Files& packaged);

}  // namespace zq::pack
