#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zq {

enum class Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A reading of a calendar and a clock, to the millisecond, in the years 1 to 9999. It carries no time zone.
/// Whatever would leave that range throws `std::out_of_range`.
class DateTime {
public:
    /// The first moment of the year 1.
    DateTime();
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
    static DateTime FromUnixSeconds(std::int64_t seconds);
    /// The machine's real clock. Game code asks `Calendar` instead, which tests can set.
    static DateTime SystemUtcNow();

    /// In a pattern, yyyy, MM, dd, HH, mm and ss stand for that many digits and all else for itself.
    static std::optional<DateTime> TryParse(std::string_view text, std::string_view pattern);
    std::string Format(std::string_view pattern) const;
    static constexpr std::string_view kIsoUtc = "yyyy-MM-ddTHH:mm:ssZ";

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    Weekday DayOfWeek() const;
    /// Midnight of the same day.
    DateTime Date() const;

    std::int64_t UnixMilliseconds() const { return m_milliseconds; }
    std::int64_t UnixSeconds() const;

    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60); }
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86400); }
    double SecondsSince(DateTime earlier) const;

    auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t m_milliseconds;
};

/// Seconds that the machine's time zone is ahead of UTC at the given moment.
int SystemUtcOffset(DateTime utc);

}  // namespace zq
