#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

/// Finds forbidden words, in any case and anywhere in a text.
class NickNameChecker {
public:
    /// True for a name that is empty, or holds a blank, a "|", a control character or a forbidden word.
    static bool badNameCheck(std::string_view name);
    /// The forbidden words in a chat line, in lower case and each once; nothing for an empty line.
    static std::optional<std::vector<std::string>> badWordCheck(std::string_view text);
};

}  // namespace zq
