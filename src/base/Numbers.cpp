/*
 * Converts between text and numbers without undefined results. The parsers share one strict
 * template, and the throwing versions wrap the optional ones through Require; the rounding
 * functions and SaturatingAdd all end in TruncateToInt. GroupDigits writes an amount with the
 * separator that its language uses.
 */
#include "base/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/core.h>

#include "base/Text.h"

namespace zq {
namespace {

template <class Number>
std::optional<Number> TryParse(std::string_view text) {
    text = Trim(text);
    // `from_chars` takes no leading plus, so "+5" is cut to "5". "+-5" is left alone and fails,
    // where cutting it would yield -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;

    Number number{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // Stopping early rejects "12px". "inf" and "nan" do parse as floating point, so they are
    // refused here.
    if (error != std::errc{} || stop != end || !std::isfinite(number)) return std::nullopt;
    return number;
}

template <class Parsed>
Parsed Require(std::optional<Parsed> parsed, std::string_view text, std::string_view expected) {
    // The message quotes the text as it was given, before trimming.
    if (!parsed) throw FormatError(fmt::format("\"{}\" is not {}", text, expected));
    return *parsed;
}

}  // namespace

std::optional<int> TryParseInt(std::string_view text) {
    return TryParse<int>(text);
}

std::optional<std::int64_t> TryParseInt64(std::string_view text) {
    return TryParse<std::int64_t>(text);
}

std::optional<double> TryParseDouble(std::string_view text) {
    return TryParse<double>(text);
}

std::optional<bool> TryParseBool(std::string_view text) {
    const std::string word = ToLower(Trim(text));
    if (word != "true" && word != "false") return std::nullopt;
    return word == "true";
}

int ParseInt(std::string_view text) {
    return Require(TryParseInt(text), text, "a whole number");
}

double ParseDouble(std::string_view text) {
    return Require(TryParseDouble(text), text, "a number");
}

float ParseFloat(std::string_view text) {
    return Require(TryParse<float>(text), text, "a number");
}

bool ParseBool(std::string_view text) {
    return Require(TryParseBool(text), text, "true or false");
}

int TruncateToInt(double value) {
    using Limits = std::numeric_limits<int>;
    // A cast from NaN or from beyond the range of `int` is undefined. `clamp` would let NaN
    // through, so it is tested first; both limits are exact in a `double`.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

int FloorToInt(double value) {
    return TruncateToInt(std::floor(value));
}

int CeilToInt(double value) {
    return TruncateToInt(std::ceil(value));
}

int RoundToInt(double value) {
    // Follows the current rounding mode, by default to even: 2.5 gives 2 and 3.5 gives 4.
    return TruncateToInt(std::nearbyint(value));
}

int SaturatingAdd(int left, int right) {
    // A `double` holds the sum of two ints exactly, so 2147483647 + 1 is clamped back to
    // 2147483647 and does not overflow.
    return TruncateToInt(static_cast<double>(left) + right);
}

namespace {

/// The part of a language's tag before its region, in lower case.
std::string PrimaryLanguage(std::string_view tag) {
    // With no region, `find_first_of` gives `npos` and the whole tag is kept.
    return ToLower(tag.substr(0, tag.find_first_of("-_")));
}

}  // namespace

std::string_view DigitGroupSeparator(std::string_view language) {
    const std::string primary = PrimaryLanguage(language);
    if (primary == "fr") return "\u202f";
    if (primary == "ru") return "\u00a0";
    for (const std::string_view dotted : {"pt", "es", "de", "it", "id", "vi"}) {
        if (primary == dotted) return ".";
    }
    return ",";
}

std::string GroupDigits(std::int64_t amount, std::string_view language) {
    std::string digits = std::to_string(amount);
    // The sign is skipped in the text, not by negating, which would overflow for the lowest
    // amount.
    const std::size_t sign = amount < 0 ? 1 : 0;
    const std::size_t count = digits.size() - sign;
    const std::size_t fewestToGroup = PrimaryLanguage(language) == "es" ? 5 : 4;
    if (count < fewestToGroup) return digits;

    const std::string_view separator = DigitGroupSeparator(language);
    std::string grouped = digits.substr(0, sign);
    for (std::size_t index = 0; index < count; ++index) {
        // A separator goes where a multiple of three digits remains: in -1234567, before the 2 and
        // the 5, for "-1,234,567".
        if (index > 0 && (count - index) % 3 == 0) grouped += separator;
        grouped += digits[sign + index];
    }
    return grouped;
}

}  // namespace zq
