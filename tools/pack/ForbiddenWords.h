#pragma once

#include <string>

#include "base/Value.h"

namespace zq::pack {

/// The stems of the source with their evasive spellings, each once, joined by line feeds. Throws `ContentError` for a
/// stem that could never match, and for one that would catch a word listed as innocent.
std::string ExpandForbiddenWords(const Value& source);

}  // namespace zq::pack
