/*
 * Keeps a moment as milliseconds since 1970 in UTC and translates it to and from calendar fields.
 * The constructor and TryParse build theirs through Compose, which gives nothing for a date that
 * does not exist; the constructor turns that into an exception. Formatting and the field getters
 * go the other way, through Decompose. Arithmetic ends in FromUnixMilliseconds, which throws for
 * anything outside the years 1 to 9999.
 */
#include "base/DateTime.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include <fmt/core.h>

#include "base/Numbers.h"

namespace zq {
namespace {

namespace chrono = std::chrono;
using Moment = chrono::sys_time<chrono::milliseconds>;

constexpr Moment kFirst = chrono::sys_days(chrono::year(1) / 1 / 1);
// The first moment past the calendar, itself excluded: the last one allowed is 23:59:59.999 on 31
// December 9999.
constexpr Moment kEnd = chrono::sys_days(chrono::year(10000) / 1 / 1);

/// Year, month, day, hour, minute and second.
using Fields = std::array<int, 6>;
// In the order of Fields, as one index serves both. Case matters: MM is the month, mm the minute.
constexpr std::array<std::string_view, 6> kFieldPatterns{"yyyy", "MM", "dd", "HH", "mm", "ss"};

Moment ToMoment(DateTime time) {
    return Moment(chrono::milliseconds(time.UnixMilliseconds()));
}

std::optional<Moment> Compose(const Fields& fields) {
    constexpr Fields kLowest{1, 1, 1, 0, 0, 0};
    constexpr Fields kHighest{9999, 12, 31, 23, 59, 59};
    // Done before chrono sees the numbers, since its month and day types cannot hold every int.
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if (fields[index] < kLowest[index] || fields[index] > kHighest[index]) return std::nullopt;
    }
    const auto [year, month, day, hour, minute, second] = fields;
    const chrono::year_month_day date = chrono::year(year) / month / day;
    // Catches days that pass the ranges but are missing from their month, such as 30 February.
    if (!date.ok()) return std::nullopt;
    return chrono::sys_days(date) + chrono::seconds((hour * 60 + minute) * 60 + second);
}

Fields Decompose(DateTime time) {
    // Rounds down, not towards zero, so that moments before 1970 keep their day. At -1 ms midnight
    // is that of 31 December 1969, and the 86399 seconds since then give 23:59:59.
    const auto midnight = chrono::floor<chrono::days>(ToMoment(time));
    const chrono::year_month_day date(midnight);
    const auto seconds = static_cast<int>(chrono::floor<chrono::seconds>(ToMoment(time) - midnight).count());
    const auto month = static_cast<int>(unsigned{date.month()});
    const auto day = static_cast<int>(unsigned{date.day()});
    return {int{date.year()}, month, day, seconds / 3600, seconds / 60 % 60, seconds % 60};
}

// Finds the field that the pattern starts with. A lone "d" or "M" is none, so callers take it as a
// literal character.
std::optional<std::size_t> LeadingField(std::string_view pattern) {
    for (std::size_t field = 0; field < kFieldPatterns.size(); ++field) {
        if (pattern.starts_with(kFieldPatterns[field])) return field;
    }
    return std::nullopt;
}

[[noreturn]] void ThrowOutOfRange() {
    throw std::out_of_range("no such date");
}

}  // namespace

// The default is the start of the year 1, not 1970.
DateTime::DateTime() : m_milliseconds(kFirst.time_since_epoch().count()) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const std::optional<Moment> moment = Compose({year, month, day, hour, minute, second});
    if (!moment) ThrowOutOfRange();
    m_milliseconds = moment->time_since_epoch().count();
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    DateTime time;
    time.m_milliseconds = milliseconds;
    if (ToMoment(time) < kFirst || ToMoment(time) >= kEnd) ThrowOutOfRange();
    return time;
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    // Goes through AddSeconds for its limit, which refuses a huge count before it is multiplied.
    // Whole numbers within that limit are exact in a double.
    return FromUnixMilliseconds(0).AddSeconds(static_cast<double>(seconds));
}

DateTime DateTime::SystemUtcNow() {
    const Moment now = chrono::floor<chrono::milliseconds>(chrono::system_clock::now());
    return FromUnixMilliseconds(now.time_since_epoch().count());
}

std::optional<DateTime> DateTime::TryParse(std::string_view text, std::string_view pattern) {
    // Every field is as wide in the text as in the pattern, so one position can walk through both.
    if (text.size() != pattern.size()) return std::nullopt;
    // Fields that the pattern lacks keep these values: "07:30" read as "HH:mm" is half past seven
    // on 1 January of the year 1.
    Fields fields{1, 1, 1, 0, 0, 0};
    for (std::size_t at = 0; at < pattern.size();) {
        if (const auto field = LeadingField(pattern.substr(at))) {
            const std::string_view digits = text.substr(at, kFieldPatterns[*field].size());
            // Refuses signs and blanks before the number is parsed.
            if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
            fields[*field] = ParseInt(digits);
            at += digits.size();
        } else if (text[at] == pattern[at]) {
            ++at;
        } else {
            return std::nullopt;
        }
    }
    const std::optional<Moment> moment = Compose(fields);
    if (!moment) return std::nullopt;
    return FromUnixMilliseconds(moment->time_since_epoch().count());
}

std::string DateTime::Format(std::string_view pattern) const {
    const Fields fields = Decompose(*this);
    std::string text;
    // The length of the text doubles as the position in the pattern. That holds because each field
    // is padded to the width of its pattern and never exceeds it: the year 33 becomes "0033".
    while (text.size() < pattern.size()) {
        if (const auto field = LeadingField(pattern.substr(text.size()))) {
            text += fmt::format("{:0{}}", fields[*field], kFieldPatterns[*field].size());
        } else {
            text += pattern[text.size()];
        }
    }
    return text;
}

int DateTime::Year() const {
    return Decompose(*this)[0];
}

int DateTime::Month() const {
    return Decompose(*this)[1];
}

int DateTime::Day() const {
    return Decompose(*this)[2];
}

int DateTime::Hour() const {
    return Decompose(*this)[3];
}

int DateTime::Minute() const {
    return Decompose(*this)[4];
}

int DateTime::Second() const {
    return Decompose(*this)[5];
}

Weekday DateTime::DayOfWeek() const {
    // The encoding runs from 0 for Sunday to 6 for Saturday, and Weekday has to number its days
    // alike.
    return static_cast<Weekday>(chrono::weekday(chrono::floor<chrono::days>(ToMoment(*this))).c_encoding());
}

DateTime DateTime::Date() const {
    return {Year(), Month(), Day()};
}

std::int64_t DateTime::UnixSeconds() const {
    // Rounds down as well: -1 ms is second -1, not 0.
    return chrono::floor<chrono::seconds>(ToMoment(*this)).time_since_epoch().count();
}

DateTime DateTime::AddSeconds(double seconds) const {
    constexpr double kLongerThanTheCalendar = 1e12;
    // The limit, some 31,700 years, keeps the product and the sum within 64 bits. Written as a
    // negation so that NaN is refused too.
    if (!(std::abs(seconds) < kLongerThanTheCalendar)) ThrowOutOfRange();
    // Rounds to the nearest millisecond: 0.0006 seconds add 1 ms, 0.0004 none.
    return FromUnixMilliseconds(m_milliseconds + std::llround(seconds * 1000));
}

// Negative when the other moment is in fact the later one.
double DateTime::SecondsSince(DateTime earlier) const {
    return static_cast<double>(m_milliseconds - earlier.m_milliseconds) / 1000;
}

// Seconds to add to UTC for the system's local time at that very moment, summer time included: one
// hour ahead gives 3600. Zero if the system cannot convert it.
int SystemUtcOffset(DateTime utc) {
    const std::time_t seconds = utc.UnixSeconds();
    std::tm local{};
    return localtime_r(&seconds, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
}

}  // namespace zq
