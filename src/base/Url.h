#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zq {

/// `text` as one component of a URL: every byte but letters, digits and "-._~" becomes "%XX", a blank too.
std::string PercentEncode(std::string_view text);
/// Undoes any "%XX", and reads "+" as a blank where `plusIsSpace`, as a query does. Nothing when a "%" is not followed
/// by two hex digits.
std::optional<std::string> PercentDecoded(std::string_view text, bool plusIsSpace);

}  // namespace zq
