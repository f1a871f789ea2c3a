#include <climits>
#include <cmath>
#include <csignal>
#include <set>

#include <gmock/gmock.h>
#include <sys/resource.h>

#include "base/DateTime.h"
#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Random.h"
#include "base/Text.h"
#include "base/Url.h"
#include "support/TemporaryFolder.h"

namespace zq {
namespace {

using testing::ElementsAre;

TEST(Text, SplitKeepsEmptyPieces) {
    EXPECT_THAT(Split("|a||b|", "|"), ElementsAre("", "a", "", "b", ""));
    EXPECT_THAT(Split("", "|"), ElementsAre(""));
    EXPECT_EQ(Replace("a\nb\n", "\n", "\r\n"), "a\r\nb\r\n");
}

TEST(Text, LengthsCountUtf16UnitsAndNeverCutACharacter) {
    EXPECT_EQ(Utf16Length("a한😀"), 4);
    EXPECT_EQ(Utf16Prefix("a한😀", 3), "a한");
    EXPECT_EQ(ToUtf8(ToUtf16("a한😀")), "a한😀");
}

TEST(Text, MalformedInputBecomesReplacementCharacters) {
    for (const char* bytes : {"\xFF", "\xC0\x80", "\xED\xA0\x80", "\xE2\x82"}) EXPECT_FALSE(IsValidUtf8(bytes));
    EXPECT_EQ(ToUtf32("a\xFFz"), U"a\uFFFDz");
    EXPECT_EQ(ToUtf8(std::u16string{u'a', 0xD83D}), "a\uFFFD");
}

TEST(Numbers, ParsingIsStrict) {
    EXPECT_EQ(ParseInt(" +12\r\n"), 12);
    EXPECT_EQ(ParseInt("-2147483648"), INT_MIN);
    for (const char* text : {"", "+", "+-1", "1.0", "1 2", "0x1", "2147483648"}) {
        EXPECT_THROW(ParseInt(text), FormatError) << text;
    }
    for (const char* text : {"nan", "inf", "1e99", "1,5"}) EXPECT_THROW(ParseFloat(text), FormatError) << text;
}

TEST(Numbers, RoundingIsHalfToEvenAndSaturates) {
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(3.5), 4);
    EXPECT_EQ(RoundToInt(-1e30), INT_MIN);
    EXPECT_EQ(TruncateToInt(NAN), 0);
    EXPECT_EQ(SaturatingAdd(INT_MAX, 1), INT_MAX);
}

TEST(Numbers, DigitsAreGroupedAsEachLanguageWritesThem) {
    struct Case {
        const char* language;
        const char* thousand;
        const char* million;
    };
    // French groups with a narrow no-break space, Russian with a no-break space.
    const Case cases[] = {
        {"ko", "1,000", "-1,234,567"},    {"en", "1,000", "-1,234,567"},
        {"ja", "1,000", "-1,234,567"},    {"zh-cn", "1,000", "-1,234,567"},
        {"zh_TW", "1,000", "-1,234,567"}, {"pt", "1.000", "-1.234.567"},
        {"pt-BR", "1.000", "-1.234.567"}, {"es", "1000", "-1.234.567"},
        {"de", "1.000", "-1.234.567"},    {"ru", "1\u00a0000", "-1\u00a0234\u00a0567"},
        {"ar", "1,000", "-1,234,567"},    {"fr_FR", "1\u202f000", "-1\u202f234\u202f567"},
        {"id", "1.000", "-1.234.567"},    {"IT", "1.000", "-1.234.567"},
        {"vi", "1.000", "-1.234.567"},    {"th", "1,000", "-1,234,567"},
        {"", "1,000", "-1,234,567"},      {"xx", "1,000", "-1,234,567"},
    };
    for (const auto& [language, thousand, million] : cases) {
        EXPECT_EQ(GroupDigits(1000, language), thousand) << language;
        EXPECT_EQ(GroupDigits(-1234567, language), million) << language;
        for (const std::int64_t whole : {0, 7, -999, 999}) {
            EXPECT_EQ(GroupDigits(whole, language), std::to_string(whole)) << language;
        }
    }
    // Spanish groups a figure once it has five digits, and a sign is no digit.
    EXPECT_EQ(GroupDigits(-1000, "es"), "-1000");
    EXPECT_EQ(GroupDigits(10000, "es"), "10.000");
    EXPECT_EQ(GroupDigits(INT64_MIN, "de"), "-9.223.372.036.854.775.808");
    EXPECT_EQ(GroupDigits(100000, "en"), "100,000");
}

TEST(Random, IntegerDrawsExcludeTheUpperBound) {
    Random random(7);
    std::set<int> seen;
    for (int draw = 0; draw < 200; ++draw) seen.insert(random.Range(-1, 2));
    EXPECT_THAT(seen, ElementsAre(-1, 0, 1));
    EXPECT_EQ(random.Range(4, 4), 4);
}

TEST(DateTime, ReadsAndWritesExactPatterns) {
    const DateTime time = DateTime::TryParse("2028-02-29T23:59:07Z", DateTime::kIsoUtc).value();
    EXPECT_EQ(time.UnixSeconds(), 1835481547);
    EXPECT_EQ(time.DayOfWeek(), Weekday::Tuesday);
    EXPECT_EQ(time.AddMinutes(1).Format("[yyyy-MM-dd] HH:mm"), "[2028-03-01] 00:00");
    for (const char* text : {"2027-02-29", "2027-1-011", "2027/01/01", "0000-01-01", "2027-01-0"}) {
        EXPECT_FALSE(DateTime::TryParse(text, "yyyy-MM-dd")) << text;
    }
    EXPECT_THROW(time.AddDays(1e300), std::out_of_range);
}

TEST(Files, AFailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
    const test::TemporaryFolder folder;
    WriteFile(folder / "save", "old");

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tiny{4, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    EXPECT_THROW(WriteFile(folder / "save", "more than fits"), std::system_error);
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_EQ(ReadFile(folder / "save"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(Files, PathsCannotLeaveTheirRoot) {
    EXPECT_EQ(PathInside("/root", "a/../b"), "/root/b");
    for (const char* path : {"", "..", "../x", "a/../../x", "/etc/passwd"}) EXPECT_FALSE(PathInside("/root", path));
}

TEST(Url, WhatIsEncodedDecodesToItselfAndABrokenEscapeToNothing) {
    for (const char* text : {"", "plain-._~", "a b+c&d=e?f/g%", "스테이지 1", "\x01\x7f\xff"}) {
        EXPECT_EQ(PercentDecoded(PercentEncode(text), true), text);
    }
    EXPECT_EQ(PercentDecoded("a+b%2B", true), "a b+");
    EXPECT_EQ(PercentDecoded("a+b", false), "a+b");
    for (const char* broken : {"%", "%4", "%zz", "a%g1"}) EXPECT_EQ(PercentDecoded(broken, true), std::nullopt);
}

}  // namespace
}  // namespace zq
