#pragma once

#include <array>
#include <string_view>

// The columns of the data tables. They are plain numbers, for `STM::Table_Text` and `STM::Table_FindRow`.

namespace zq {

/// Of "lang". Its row 0 holds each language's name for itself.
struct TABLE_LANG_X {
    /// `D` is Italian.
    enum : int { KO, EN, JA, ZH_CN, ZH_TW, PT, ES, DE, RU, AR, FR, ID, D, VI, TH };

    /// The enumerators' names in lower case, which are the codes of `Net_ST::m_LANG`.
    static constexpr std::array<std::string_view, 15> kCodes = {"ko", "en", "ja", "zh_cn", "zh_tw", "pt", "es", "de",
                                                                "ru", "ar", "fr", "id",    "d",     "vi", "th"};
};

/// Of "item".
struct TABLE_ITEM_X {
    enum : int {
        ID,
        TYPE,
        ATLAS,
        ICON,
        NAME_ID,
        DESCRIPTION_ID = 6,
        PARAM_0 = 8,
        PARAM_1,
        PARAM_2,
        PARAM_3,
        PARAM_4,
        PARAM_5
    };
};

/// Of "ball", whose row n is the ball n.
struct TABLE_BALL_X {
    enum : int { NAME, SKILL, DESC };
};

}  // namespace zq
