#pragma once

#include <string>

namespace zq {

/// How long ago something was, in the largest whole unit.
struct Age {
    static Age OfMinutes(int minutes) {
        constexpr int kHour = 60;
        constexpr int kDay = 24 * kHour;
        if (minutes >= kDay) return {minutes / kDay, "일 전"};
        if (minutes >= kHour) return {minutes / kHour, "시간 전"};
        return {minutes, "분 전"};
    }

    /// One translated sentence, with the number in its place.
    std::string InWords() const;

    int number;
    /// In Korean.
    std::string unit;
};

}  // namespace zq
