#pragma once

#include <string>
#include <string_view>

#include "base/Value.h"

namespace zq::pack {

/// The stored form of the settings record of that name, from a map of its fields. A field that the map leaves out is
/// stored as absent. Throws `ContentError` for an unknown record or field, and for a signing password.
std::string EncodeSettings(std::string_view record, const Value& source);

}  // namespace zq::pack
