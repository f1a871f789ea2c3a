#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zq {

/// Text that does not have the form its reader expects.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decimal text with an optional sign and surrounding white space. Anything else, and any value out of range, fails.
std::optional<int> TryParseInt(std::string_view text);
std::optional<std::int64_t> TryParseInt64(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> TryParseBool(std::string_view text);

// The same, throwing `FormatError`.
int ParseInt(std::string_view text);
double ParseDouble(std::string_view text);
float ParseFloat(std::string_view text);
bool ParseBool(std::string_view text);

// Conversions that are defined for every input: they saturate, and NaN gives 0.
int TruncateToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);
/// Halves go to the even neighbour.
int RoundToInt(double value);

/// A sum that saturates, for amounts that come from a file or a peer.
int SaturatingAdd(int left, int right);

/// What sets the groups of three digits apart in a language, given by its tag ("pt", "zh-tw", "fr-FR", in any case,
/// with "-" or "_"): "." in Portuguese, a narrow no-break space in French, "," in English and in any language it does
/// not know. Arabic is written with the same digits as English here, and so with the same comma.
std::string_view DigitGroupSeparator(std::string_view language);
/// An amount with its digits grouped as the language writes them: "1,000", "1.000", "1 000". Spanish leaves a figure of
/// four digits whole, "1000" but "10.000".
std::string GroupDigits(std::int64_t amount, std::string_view language);

}  // namespace zq
