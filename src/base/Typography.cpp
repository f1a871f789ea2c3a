#include "base/Typography.h"

#include <utf8proc.h>

#include "base/Text.h"

namespace zq {
namespace {

constexpr char32_t kNoBreakSpace = U'\u00a0';
constexpr char32_t kNarrowNoBreakSpace = U'\u202f';
/// Invisible; it only keeps the characters on either side of it on one line.
constexpr char32_t kWordJoiner = U'\u2060';

bool IsAsciiLetterOrDigit(char32_t character) {
    return (character >= U'0' && character <= U'9') || (character >= U'A' && character <= U'Z') ||
           (character >= U'a' && character <= U'z');
}

bool IsSpace(char32_t character) {
    return character == U' ' || character == U'\t' || character == U'\n' || character == U'\r' ||
           character == kNoBreakSpace || character == kNarrowNoBreakSpace || character == U'\u2009' ||
           character == U'\u3000';
}

}  // namespace

std::string TypographyFault(std::string_view language, std::string_view text) {
    const bool isFrench = ToLower(language).starts_with("fr");
    const std::u32string characters = ToUtf32(text);
    for (std::size_t at = 0; at < characters.size(); ++at) {
        const char32_t character = characters[at];
        if (character == U'\'') return "a straight apostrophe, where ’ belongs";
        const char32_t before = at > 0 ? characters[at - 1] : U'\0';
        // A mark inside a time or an address ends no phrase.
        const bool endsPhrase = at + 1 == characters.size() || IsSpace(characters[at + 1]);
        const bool isHighMark = character == U'?' || character == U'!' || character == U';';
        // "?!" keeps its marks together.
        if (isFrench && isHighMark && at > 0 && (IsSpace(before) || endsPhrase) && before != kNarrowNoBreakSpace &&
            before != U'?' && before != U'!') {
            return "a ? ! or ; without the narrow no-break space (U+202F) that French puts before it";
        }
        if (character != U':' && character != U'：') continue;
        if (!isFrench && IsSpace(before)) return "a space before a colon";
        if (isFrench && (IsSpace(before) || endsPhrase) && before != kNoBreakSpace) {
            return "a colon without the no-break space (U+00A0) that French puts before it";
        }
    }
    return "";
}

std::string KeptOnOneLine(std::string_view text) {
    const std::u32string characters = ToUtf32(text);
    std::u32string kept;
    utf8proc_int32_t state = 0;
    for (std::size_t at = 0; at < characters.size(); ++at) {
        const char32_t character = IsSpace(characters[at]) ? kNoBreakSpace : characters[at];
        // Between clusters only, so that a letter keeps its marks; lines never break inside a run of Latin letters and
        // digits, nor beside a no-break space, anyway.
        const bool isNewCluster =
            at > 0 && utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(characters[at - 1]),
                                                       static_cast<utf8proc_int32_t>(characters[at]), &state);
        if (isNewCluster && !IsSpace(kept.back()) && !IsSpace(character) &&
            !(IsAsciiLetterOrDigit(kept.back()) && IsAsciiLetterOrDigit(character))) {
            kept += kWordJoiner;
        }
        kept += character;
    }
    return ToUtf8(kept);
}

}  // namespace zq
