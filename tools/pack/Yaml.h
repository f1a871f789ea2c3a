#pragma once

#include <string>

#include "base/Value.h"

namespace zq::pack {

/// Reads one YAML document; `file` is the name that errors will show. A missing value reads as an empty text.
/// Throws `ContentError` for bad syntax and for a key that stands twice in one map.
Value ParseYaml(const std::string& text, std::string file);

}  // namespace zq::pack
