#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/net/MSG_TYPE.h"

namespace zq {

/// Finds forbidden words, in any case and anywhere in a text.
class NickNameChecker {
public:
    /// True for a name that is empty, or holds a blank, a "|", a control character, a separator of lines or
    /// paragraphs, a mark of direction (`HasDisguising`) or a forbidden word, or does not show all that it holds
    /// (`ShowsAllThatItHolds`), as the server refuses it.
    static bool badNameCheck(std::string_view name);
    /// The forbidden words in a chat line, in lower case and each once; nothing for an empty line.
    static std::optional<std::vector<std::string>> badWordCheck(std::string_view text);

    /// What the nickname prompt says again when the server refuses a nickname with `refusal`: that another player has
    /// it, or that it is not allowed, for one that the server's rules refuse. Nothing for any other answer, which is
    /// not about the name.
    static const char* RefusalOf(MSG_TYPE refusal);
};

}  // namespace zq
