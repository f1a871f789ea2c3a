/*
 * Checks the form of an email address by cutting it at "@" and then at the dots of its second
 * half, and testing each piece character by character against Unicode categories.
 */
#include "base/EmailAddress.h"

#include <algorithm>

#include <utf8proc.h>

#include "base/Text.h"

namespace zq {
namespace {

bool IsWordCharacter(char32_t character) {
    const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(character));
    const bool isLetter = category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
    return isLetter || category == UTF8PROC_CATEGORY_ND || category == UTF8PROC_CATEGORY_PC;
}

bool IsWord(std::string_view text, std::u32string_view alsoAllowed = {}) {
    // A malformed byte arrives as U+FFFD, a symbol, and so fails the text.
    return !text.empty() && std::ranges::all_of(ToUtf32(text), [&](char32_t character) {
        return IsWordCharacter(character) || alsoAllowed.find(character) != std::u32string_view::npos;
    });
}

bool IsEnding(std::string_view text) {
    // Counted in characters, since a letter may take several bytes.
    const std::size_t length = ToUtf32(text).size();
    return (length == 2 || length == 3) && IsWord(text);
}

}  // namespace

bool IsEmailAddress(std::string_view text) {
    const std::vector<std::string> halves = Split(text, "@");
    if (halves.size() != 2 || !IsWord(halves[0], U".-")) return false;
    const std::vector<std::string> labels = Split(halves[1], ".");
    // Without the size check, a domain with no dot would pass, as `all_of` holds for an empty
    // range.
    return labels.size() > 1 && IsWord(labels[0], U"-") && std::all_of(labels.begin() + 1, labels.end(), IsEnding);
}

}  // namespace zq
