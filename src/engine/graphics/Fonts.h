#pragma once

#include <string_view>

namespace zq::Fonts {

/// A language tag such as "ja" or "zh-tw". It picks the forms of CJK characters and the rules for breaking lines.
void SetLanguage(std::string_view tag);

}  // namespace zq::Fonts
