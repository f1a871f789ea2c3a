#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Text is UTF-8 everywhere. Nothing here depends on the process locale.

namespace zq {

/// Every piece between separators, empty ones included: "" gives one empty piece and "a|" gives two.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// Without leading and trailing ASCII white space.
std::string_view Trim(std::string_view text);

inline bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

bool IsValidUtf8(std::string_view text);

// In these conversions a malformed byte or a lone surrogate becomes U+FFFD.
std::u32string ToUtf32(std::string_view text);
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u32string_view text);
std::string ToUtf8(std::u16string_view text);

/// Whether a Korean syllable stands in the text.
bool HasHangul(std::string_view text);

/// The length that the game's limits are stated in.
int Utf16Length(std::string_view text);

/// The longest beginning of at most `units` UTF-16 units that cuts no character in two.
std::string Utf16Prefix(std::string_view text, int units);

/// Whether a character can make a text show its reader something else than it says: a control (which begins an escape
/// sequence or breaks a line, C1 as well as C0), a line or paragraph separator, and the marks, embeddings, overrides
/// and isolates that turn the direction of writing. The joiners that emoji and several scripts need are not among them.
bool IsDisguising(char32_t character);
bool HasDisguising(std::string_view text);
/// The text without those characters, and otherwise byte for byte as it was.
std::string WithoutDisguising(std::string_view text);

}  // namespace zq
