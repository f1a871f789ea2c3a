#pragma once

#include <span>
#include <string>

#include "base/Value.h"

// Both answer CSV, and throw `ContentError`.

namespace zq::pack {

/// From a list of rows, each a list of as many cells as the first.
std::string EncodeTable(const Value& rows);

/// The table "lang" from its topic files, each a map from a Korean text to its translations, joined by "|".
std::string EncodeTranslations(std::span<const Value> topics);

}  // namespace zq::pack
