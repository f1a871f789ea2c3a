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

/// The text without the marks that lean the direction of writing (U+200E, U+200F, U+061C), which keyboards of
/// right-to-left scripts type of themselves and which a name shows the same without.
std::string WithoutDirectionMarks(std::string_view text);
/// Whether a name shows its reader all that it holds: at least one character that can be seen, no blank at either end,
/// and none of the default-ignorable code points, which show nothing, but those that a word or an emoji needs: a joiner
/// (U+200C, U+200D) between two letters of a script that joins them inside a word, or U+200D between two emoji, and a
/// variation selector after a character that it chooses a form of (an emoji, a Mongolian letter, an ideograph). Tag
/// characters are not among them: the emoji flags made of them take 14 UTF-16 units, more than a name holds.
bool ShowsAllThatItHolds(std::string_view name);

}  // namespace zq
