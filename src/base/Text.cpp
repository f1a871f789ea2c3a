#include "base/Text.h"

#include <algorithm>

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
    return character == U'\u200E' || character == U'\u200F' || character == U'\u061C';
}

bool HasDisguising(std::string_view text) {
    bool found = false;
    ForEachCharacter(text, [&](char32_t character, std::string_view) { found = found || IsDisguising(character); });
    return found;
}

std::string WithoutDisguising(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    ForEachCharacter(text, [&](char32_t character, std::string_view bytes) {
        if (!IsDisguising(character)) kept += bytes;
    });
    return kept;
}

}  // namespace zq
