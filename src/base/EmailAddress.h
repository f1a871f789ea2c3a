#pragma once

#include <string_view>

namespace zq {

/// Whether the text matches `^([\w\.\-]+)@([\w\-]+)((\.(\w){2,3})+)$`, where a word character is a letter of any
/// script, a decimal digit or a connector such as "_". This is narrower than what mail allows: no "+", and no ".info".
bool IsEmailAddress(std::string_view text);

}  // namespace zq
