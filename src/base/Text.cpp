#include "base/Text.h"

#include <algorithm>
#include <optional>

#include <utf8proc.h>

namespace zq {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFirstOfPair = 0xD800;
constexpr char32_t kSecondOfPair = 0xDC00;
constexpr char32_t kBeyondOneUnit = 0x10000;

/// Takes one character off the front of a non-empty text; negative for a malformed byte.
utf8proc_int32_t TakeCharacter(std::string_view& text) {
    utf8proc_int32_t character = -1;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    const utf8proc_ssize_t length = utf8proc_iterate(bytes, std::ssize(text), &character);
    text.remove_prefix(length > 0 ? length : 1);
    return character;
}

/// Calls `visit` with each character and the bytes that it takes, a malformed byte standing for itself as U+FFFD.
template <class Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
    while (!text.empty()) {
        const std::string_view rest = text;
        const utf8proc_int32_t character = TakeCharacter(text);
        visit(character < 0 ? kReplacement : static_cast<char32_t>(character),
              rest.substr(0, rest.size() - text.size()));
    }
}

const utf8proc_property_t& PropertyOf(char32_t character) {
    return *utf8proc_get_property(static_cast<utf8proc_int32_t>(character));
}

bool IsDirectionMark(char32_t character) {
    return character == U'\u200E' || character == U'\u200F' || character == U'\u061C';
}

// Categories come in the order of letters, marks, numbers, punctuation, symbols, separators and others.

/// A letter, a number, punctuation or a symbol that draws something by itself.
bool IsSeen(char32_t character) {
    const utf8proc_property_t& property = PropertyOf(character);
    // Braille's blank pattern is a symbol without a dot.
    if (property.ignorable || character == U'\u2800') return false;
    const auto category = static_cast<utf8proc_category_t>(property.category);
    return (category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO) ||
           (category >= UTF8PROC_CATEGORY_ND && category <= UTF8PROC_CATEGORY_SO);
}

bool IsLetterOrMark(char32_t character) {
    const auto category = static_cast<utf8proc_category_t>(PropertyOf(character).category);
    return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_ME;
}

/// The blocks of the scripts that join letters inside a word and take a joiner to make or break a join there: Arabic
/// and its supplements and presentation forms, Syriac, the scripts of India and Sri Lanka, Myanmar, Khmer and
/// Mongolian. Each is a script of its own but for the rows that share a number.
struct JoiningBlock {
    char32_t first;
    char32_t last;
    int script;
};
constexpr JoiningBlock kJoiningBlocks[] = {
    {0x0600, 0x06FF, 0},  {0x0750, 0x077F, 0},  {0x0870, 0x08FF, 0},  {0xFB50, 0xFDFF, 0},  {0xFE70, 0xFEFE, 0},
    {0x0700, 0x074F, 1},  {0x0860, 0x086F, 1},  {0x0900, 0x097F, 2},  {0xA8E0, 0xA8FF, 2},  {0x0980, 0x09FF, 3},
    {0x0A00, 0x0A7F, 4},  {0x0A80, 0x0AFF, 5},  {0x0B00, 0x0B7F, 6},  {0x0B80, 0x0BFF, 7},  {0x0C00, 0x0C7F, 8},
    {0x0C80, 0x0CFF, 9},  {0x0D00, 0x0D7F, 10}, {0x0D80, 0x0DFF, 11}, {0x1000, 0x109F, 12}, {0x1780, 0x17FF, 13},
    {0x1800, 0x18AF, 14},
};

/// The joining script of a letter or mark, if it has one.
std::optional<int> JoiningScriptOf(char32_t character) {
    if (!IsLetterOrMark(character)) return std::nullopt;
    for (const JoiningBlock& block : kJoiningBlocks) {
        if (character >= block.first && character <= block.last) return block.script;
    }
    return std::nullopt;
}

bool IsEmoji(char32_t character) {
    return PropertyOf(character).boundclass == UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC;
}

bool IsEmojiSelector(char32_t character) {
    return character == U'\uFE0E' || character == U'\uFE0F';
}

bool IsMongolianSelector(char32_t character) {
    return (character >= U'\u180B' && character <= U'\u180D') || character == U'\u180F';
}

bool IsVariationSelector(char32_t character) {
    return (character >= U'\uFE00' && character <= U'\uFE0F') || IsMongolianSelector(character) ||
           (character >= U'\U000E0100' && character <= U'\U000E01EF');
}

bool IsIdeograph(char32_t character) {
    return (character >= U'\u3400' && character <= U'\u9FFF') || (character >= U'\uF900' && character <= U'\uFAFF') ||
           (character >= U'\U00020000' && character <= U'\U0003FFFF');
}

/// Whether a variation selector chooses a form of the character before it: an emoji's or its text's, a form of a
/// Mongolian letter, or of an ideograph, as a name in Japanese may need. After anything else it would change nothing
/// that shows, and make a name that looks like another.
bool VariesTheOneBefore(char32_t selector, char32_t before) {
    constexpr std::u32string_view kKeycaps = U"0123456789#*";
    if (IsEmojiSelector(selector)) return IsEmoji(before) || kKeycaps.find(before) != std::u32string_view::npos;
    if (IsMongolianSelector(selector)) return before >= U'\u1820' && before <= U'\u18AA';
    return IsIdeograph(before);
}

/// Whether the joiner at `at` stands inside a word of a joining script, or, for U+200D, between two emoji, of which
/// the one before may have a variation selector or a skin tone after it.
bool IsNeededJoiner(std::u32string_view name, std::size_t at) {
    constexpr char32_t kJoiner = U'\u200D';
    if (at == 0 || at + 1 >= name.size()) return false;
    const std::optional<int> script = JoiningScriptOf(name[at - 1]);
    if (script && script == JoiningScriptOf(name[at + 1])) return true;
    if (name[at] != kJoiner || !IsEmoji(name[at + 1])) return false;
    const auto isSkinTone = [](char32_t character) { return character >= U'\U0001F3FB' && character <= U'\U0001F3FF'; };
    std::size_t before = at - 1;
    while (before > 0 && (IsVariationSelector(name[before]) || isSkinTone(name[before]))) --before;
    return IsEmoji(name[before]);
}

/// The text without the characters that `isLeftOut` names, and otherwise byte for byte as it was.
std::string Without(std::string_view text, bool (*isLeftOut)(char32_t)) {
    std::string kept;
    kept.reserve(text.size());
    ForEachCharacter(text, [&](char32_t character, std::string_view bytes) {
        if (!isLeftOut(character)) kept += bytes;
    });
    return kept;
}

std::string MapCharacters(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
    std::u32string characters = ToUtf32(text);
    for (char32_t& character : characters) character = map(static_cast<utf8proc_int32_t>(character));
    return ToUtf8(characters);
}

}  // namespace

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    for (std::size_t end = 0; !separator.empty() && (end = text.find(separator)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string joined;
    for (const std::string& piece : pieces) {
        if (&piece != pieces.data()) joined += separator;
        joined += piece;
    }
    return joined;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    return Join(Split(text, from), to);
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string ToLower(std::string_view text) {
    return MapCharacters(text, utf8proc_tolower);
}

std::string ToUpper(std::string_view text) {
    return MapCharacters(text, utf8proc_toupper);
}

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        if (TakeCharacter(text) < 0) return false;
    }
    return true;
}

bool HasHangul(std::string_view text) {
    const std::u32string letters = ToUtf32(text);
    return std::ranges::any_of(letters, [](char32_t letter) { return letter >= U'가' && letter <= U'힣'; });
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        const utf8proc_int32_t character = TakeCharacter(text);
        characters += character < 0 ? kReplacement : static_cast<char32_t>(character);
    }
    return characters;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (const char32_t character : ToUtf32(text)) {
        if (character < kBeyondOneUnit) {
            units += static_cast<char16_t>(character);
        } else {
            units += static_cast<char16_t>(kFirstOfPair + ((character - kBeyondOneUnit) >> 10));
            units += static_cast<char16_t>(kSecondOfPair + (character & 0x3FF));
        }
    }
    return units;
}

std::string ToUtf8(std::u32string_view text) {
    std::string bytes;
    for (const char32_t character : text) {
        auto code = static_cast<utf8proc_int32_t>(character);
        if (!utf8proc_codepoint_valid(code)) code = kReplacement;
        utf8proc_uint8_t encoded[4];
        const utf8proc_ssize_t length = utf8proc_encode_char(code, encoded);
        bytes.append(reinterpret_cast<const char*>(encoded), length);
    }
    return bytes;
}

std::string ToUtf8(std::u16string_view text) {
    const auto isHalf = [&](std::size_t index, char32_t half) {
        return index < text.size() && (text[index] & 0xFC00U) == half;
    };
    std::u32string characters;
    for (std::size_t index = 0; index < text.size(); ++index) {
        char32_t character = text[index];
        if (isHalf(index, kFirstOfPair) && isHalf(index + 1, kSecondOfPair)) {
            character = kBeyondOneUnit + ((character - kFirstOfPair) << 10) + (text[++index] - kSecondOfPair);
        }
        characters += character;
    }
    return ToUtf8(characters);
}

int Utf16Length(std::string_view text) {
    return static_cast<int>(ToUtf16(text).size());
}

std::string Utf16Prefix(std::string_view text, int units) {
    std::u32string kept;
    for (const char32_t character : ToUtf32(text)) {
        const int width = character < kBeyondOneUnit ? 1 : 2;
        if (width > units) break;
        units -= width;
        kept += character;
    }
    return ToUtf8(kept);
}

bool IsDisguising(char32_t character) {
    const auto code = static_cast<utf8proc_int32_t>(character);
    if (!utf8proc_codepoint_valid(code)) return false;
    const utf8proc_property_t* property = utf8proc_get_property(code);
    switch (property->category) {
        case UTF8PROC_CATEGORY_CC:
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP: return true;
        default: break;
    }
    switch (property->bidi_class) {
        case UTF8PROC_BIDI_CLASS_LRE:
        case UTF8PROC_BIDI_CLASS_LRO:
        case UTF8PROC_BIDI_CLASS_RLE:
        case UTF8PROC_BIDI_CLASS_RLO:
        case UTF8PROC_BIDI_CLASS_PDF:
        case UTF8PROC_BIDI_CLASS_LRI:
        case UTF8PROC_BIDI_CLASS_RLI:
        case UTF8PROC_BIDI_CLASS_FSI:
        case UTF8PROC_BIDI_CLASS_PDI: return true;
        default: break;
    }
    // The marks take the direction of the letters that they stand for, so no class tells them.
    return IsDirectionMark(character);
}

bool HasDisguising(std::string_view text) {
    bool found = false;
    ForEachCharacter(text, [&](char32_t character, std::string_view) { found = found || IsDisguising(character); });
    return found;
}

std::string WithoutDisguising(std::string_view text) {
    return Without(text, IsDisguising);
}

std::string WithoutDirectionMarks(std::string_view text) {
    return Without(text, IsDirectionMark);
}

bool ShowsAllThatItHolds(std::string_view name) {
    constexpr char32_t kNonJoiner = U'\u200C';
    constexpr char32_t kJoiner = U'\u200D';
    const std::u32string characters = ToUtf32(name);
    // A blank at either end makes a name that looks like the one without it.
    const auto isBlank = [](char32_t character) { return PropertyOf(character).category == UTF8PROC_CATEGORY_ZS; };
    if (characters.empty() || isBlank(characters.front()) || isBlank(characters.back())) return false;
    bool isSeen = false;
    for (std::size_t at = 0; at < characters.size(); ++at) {
        const char32_t character = characters[at];
        if (IsSeen(character)) {
            isSeen = true;
        } else if (PropertyOf(character).ignorable) {
            const bool isNeeded =
                IsVariationSelector(character)
                    ? at > 0 && VariesTheOneBefore(character, characters[at - 1])
                    : (character == kNonJoiner || character == kJoiner) && IsNeededJoiner(characters, at);
            if (!isNeeded) return false;
        }
    }
    return isSeen;
}

}  // namespace zq
