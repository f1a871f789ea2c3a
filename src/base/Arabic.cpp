#include "base/Arabic.h"

#include <algorithm>

#include "base/Text.h"

namespace zq {

std::string MirrorArabicWords(std::string_view text) {
    // The first bytes of the block in UTF-8.
    if (text.find_first_of("\xD8\xD9\xDA\xDB") == std::string_view::npos) return std::string(text);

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
