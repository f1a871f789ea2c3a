#pragma once

#include <string>
#include <string_view>

namespace zq {

/// `text` as one component of a URL: every byte but letters, digits and "-._~" becomes "%XX", a blank too.
std::string PercentEncode(std::string_view text);

}  // namespace zq
