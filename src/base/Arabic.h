#pragma once

#include <string>
#include <string_view>

namespace zq {

/// Reverses each run of characters from the Arabic block, U+0600 to U+06FF, and leaves all else where it is.
/// Doing it twice gives the text back.
std::string MirrorArabicWords(std::string_view text);

}  // namespace zq
