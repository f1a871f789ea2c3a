#include "base/Arabic.h"

#include <algorithm>

#include "base/Text.h"

namespace zq {

std::string MirrorArabicWords(std::string_view text) {
    // A character of the block starts with one of the bytes D8 to DB in UTF-8. They are compared as numbers: clang 19
    // folds a search of a literal set of bytes, such as find_first_of("\xD8\xD9\xDA\xDB") whose result is only tested,
    // into a test of the searched byte that never matches one above 7F, so that the text came back as it was.
    const auto startsArabic = [](char byte) {
        const auto value = static_cast<unsigned char>(byte);
        return value >= 0xD8 && value <= 0xDB;
    };
    if (std::ranges::none_of(text, startsArabic)) return std::string(text);

    const auto isArabic = [](char16_t unit) { return unit >= 0x0600 && unit <= 0x06FF; };
    std::u16string units = ToUtf16(text);
    for (auto end = units.begin(); end != units.end();) {
        const auto begin = std::find_if(end, units.end(), isArabic);
        end = std::find_if_not(begin, units.end(), isArabic);
        std::reverse(begin, end);
    }
    return ToUtf8(units);
}

}  // namespace zq
