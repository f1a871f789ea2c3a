#pragma once

#include <string>
#include <string_view>

namespace zq {

/// What a careful translator would not leave in a text of a language (a code such as "ru", "fr_FR" or "zh_cn"), in a
/// few words, or nothing:
/// - a straight apostrophe: every language that has apostrophes writes ’;
/// - a space of any kind before a colon, except in French, whose colon that ends a phrase has a no-break space
///   (U+00A0) before it, and no other kind;
/// - in French, a ?, ! or ; without the narrow no-break space (U+202F) before it.
std::string TypographyFault(std::string_view language, std::string_view text);

/// A text, such as a name, that lines never break: its blanks become no-break spaces, and nothing between its other
/// characters breaks either. A label that shrinks its text to fit makes it smaller where a line has no room for it.
std::string KeptOnOneLine(std::string_view text);

}  // namespace zq
