/*
 * Pins the base helpers at their edges: text and its encodings, numbers, typography, random draws,
 * dates, files and URLs. The larger tables stream the row into the failure message, which would
 * otherwise not tell which one broke. One test lowers the file size limit of the whole process and
 * has to restore it.
 */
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
#include "base/Typography.h"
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

// The sample takes 1 + 1 + 2 UTF-16 units, as the emoji needs a surrogate pair. A limit of 3 would
// fall inside that pair, so the prefix stops after 2 units.
TEST(Text, LengthsCountUtf16UnitsAndNeverCutACharacter) {
    EXPECT_EQ(Utf16Length("a한😀"), 4);
    EXPECT_EQ(Utf16Prefix("a한😀", 3), "a한");
    EXPECT_EQ(ToUtf8(ToUtf16("a한😀")), "a한😀");
}

TEST(Text, MalformedInputBecomesReplacementCharacters) {
    // In turn: a byte that UTF-8 never uses, an overlong NUL, an encoded surrogate and a
    // three-byte sequence cut after two.
    for (const char* bytes : {"\xFF", "\xC0\x80", "\xED\xA0\x80", "\xE2\x82"}) EXPECT_FALSE(IsValidUtf8(bytes));
    EXPECT_EQ(ToUtf32("a\xFFz"), U"a\uFFFDz");
    EXPECT_EQ(ToUtf8(std::u16string{u'a', 0xD83D}), "a\uFFFD");
}

TEST(Text, ControlsSeparatorsAndDirectionControlsAreTheCharactersThatDisguise) {
    const auto isListed = [](char32_t character) {
        return character < 0x20 || (character >= 0x7F && character <= 0x9F) || character == 0x061C ||
               character == 0x200E || character == 0x200F || character == 0x2028 || character == 0x2029 ||
               (character >= 0x202A && character <= 0x202E) || (character >= 0x2066 && character <= 0x2069);
    };
    for (char32_t character = 0; character <= 0x10FFFF; ++character) {
        ASSERT_EQ(IsDisguising(character), isListed(character)) << std::hex << static_cast<std::uint32_t>(character);
    }

    // Just the listed characters go: a terminal colour code loses its escape byte and keeps [31m
    // as visible text.
    for (const auto& [hostile, seen] :
         std::vector<std::pair<std::string, std::string>>{{"evil\u202Etxt.exe", "eviltxt.exe"},
                                                          {"\x1B[31mred\x1B[0m", "[31mred[0m"},
                                                          {"one\r\ntwo\u2028three\u2029", "onetwothree"},
                                                          {"\x01\x07\x08\t\x7F\u0085\u009B", ""},
                                                          {"\u2066\u2067\u2068isolated\u2069", "isolated"},
                                                          {"\u200Emarked\u200F\u061C", "marked"}}) {
        EXPECT_TRUE(HasDisguising(hostile)) << hostile;
        EXPECT_EQ(WithoutDisguising(hostile), seen) << hostile;
    }
    // Joiners, variation selectors and tag characters build the emoji of families, flags and regions.
    for (const std::string honest :
         {"مرحبا بالعالم", "สวัสดีครับ", "你好，世界", "こんにちは", "안녕하세요", "می\u200Cخواهم",
          "👨\u200D👩\u200D👧\u200D👦", "🏳\uFE0F\u200D🌈", "🇰🇷",
          "🏴\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F", "a b\u00A0c", ""}) {
        EXPECT_FALSE(HasDisguising(honest)) << honest;
        EXPECT_EQ(WithoutDisguising(honest), honest);
    }
    EXPECT_EQ(WithoutDisguising("\u202Ea\xFF"), "a\xFF") << "a malformed byte is left to whoever checks for those";
}

TEST(Numbers, ParsingIsStrict) {
    // White space around the number and one sign are accepted. Below, 2147483648 is refused for
    // being one more than INT_MAX.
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
    // Converting a double outside int's range, or a NaN, is undefined in C++, so such values have
    // to be settled before the cast.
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
    // The rows mix case, region and separator in the tags, as in IT, pt-BR and fr_FR; an unknown
    // or empty tag gets commas.
    for (const auto& [language, thousand, million] : cases) {
        EXPECT_EQ(GroupDigits(1000, language), thousand) << language;
        EXPECT_EQ(GroupDigits(-1234567, language), million) << language;
        // Under four digits no language may add a mark, and the sign of -999 must not count as a
        // fourth.
        for (const std::int64_t whole : {0, 7, -999, 999}) {
            EXPECT_EQ(GroupDigits(whole, language), std::to_string(whole)) << language;
        }
    }
    // Spanish groups a figure once it has five digits, and a sign is no digit.
    EXPECT_EQ(GroupDigits(-1000, "es"), "-1000");
    EXPECT_EQ(GroupDigits(10000, "es"), "10.000");
    // The magnitude of INT64_MIN does not fit in int64_t, so a helper that negates first would
    // overflow here.
    EXPECT_EQ(GroupDigits(INT64_MIN, "de"), "-9.223.372.036.854.775.808");
    EXPECT_EQ(GroupDigits(100000, "en"), "100,000");
}

TEST(Typography, ApostrophesAreCurlyAndOnlyFrenchSpacesItsColonsAndItsOtherHighMarks) {
    struct Case {
        const char* language;
        const char* text;
        bool isFine;
    };
    // The rows after the gap are faulty. French wants U+00A0 before a colon and U+202F before a
    // question or exclamation mark, and swapping the two is a fault as well; in the other
    // languages here a space before a colon is one.
    const Case cases[] = {
        {"en", "Owned: 3", true},
        {"ru", "У вас: 0", true},
        {"ar", "الكرات المتبقية: 100", true},
        {"ja", "所持：3", true},
        {"fr_FR", "Possédées\u00a0: 3", true},
        {"fr", "Sur un téléphone, cette application s’ouvrirait\u00a0:\n{0}", true},
        {"fr", "Masquer aujourd’hui", true},
        {"it", "Un’altra app", true},
        // A time, an address and a figure's pieces are no phrases that a mark ends.
        {"fr", "{0}:{1} à 12:30, sur http://a.test/?a=1;b=2.", true},
        {"de", "Bis 12:30", true},
        {"fr", "Aller à la boutique\u202f? Oui\u202f! Vraiment\u202f?!", true},
        {"es", "¿Quieres ir a la tienda? ¡Sí!", true},

        {"en", "Owned : 3", false},
        {"ru", "У вас : 0", false},
        {"ru", "Шаров : 91", false},
        {"ar", "الكرات المتبقية : 100", false},
        {"zh_cn", "已拥有 ：3", false},
        {"de", "Im Besitz\u00a0: 3", false},
        {"fr", "Possédées : 3", false},
        {"fr", "Possédées\u202f: 3", false},
        {"fr", "Possédées: 3", false},
        {"FR", "cette application s’ouvrirait :\n{0}", false},
        {"fr", "Ce joueur n'existe pas.", false},
        {"it", "Nickname dell'amico", false},
        {"en", "You don't have enough stars.", false},
        {"fr", "Aller à la boutique ?", false},
        {"fr", "Préparez-vous\u00a0!", false},
        {"fr", "Bloqué; les objets", false},
    };
    for (const auto& [language, text, isFine] : cases) {
        EXPECT_EQ(TypographyFault(language, text).empty(), isFine) << language << ": " << text;
    }
}

TEST(Typography, ANameKeptOnOneLineBreaksNowhereAndKeepsItsMarks) {
    // Blanks become no-break spaces; where a line could break without one, as beside a hyphen, a
    // word joiner (U+2060) goes in.
    EXPECT_EQ(KeptOnOneLine("Player 57AB"), "Player\u00a057AB");
    EXPECT_EQ(KeptOnOneLine(" Jean-Luc\tO/K "), "\u00a0Jean\u2060-\u2060Luc\u00a0O\u2060/\u2060K\u00a0");
    EXPECT_EQ(KeptOnOneLine("王小明"), "王\u2060小\u2060明");
    // Vietnamese written with combining marks.
    EXPECT_EQ(KeptOnOneLine("Nguye\u0302\u0303n"), "Nguye\u0302\u0303\u2060n");
    EXPECT_EQ(KeptOnOneLine(""), "");
}

TEST(Random, IntegerDrawsExcludeTheUpperBound) {
    Random random(7);
    // The fixed seed repeats the same draws on each run; 200 of them over three values reach all
    // three, and 2 must not turn up.
    std::set<int> seen;
    for (int draw = 0; draw < 200; ++draw) seen.insert(random.Range(-1, 2));
    EXPECT_THAT(seen, ElementsAre(-1, 0, 1));
    EXPECT_EQ(random.Range(4, 4), 4);
}

TEST(DateTime, ReadsAndWritesExactPatterns) {
    const DateTime time = DateTime::TryParse("2028-02-29T23:59:07Z", DateTime::kIsoUtc).value();
    EXPECT_EQ(time.UnixSeconds(), 1835481547);
    EXPECT_EQ(time.DayOfWeek(), Weekday::Tuesday);
    // 23:59:07 plus a minute passes midnight from the leap day into March; the brackets in the
    // pattern come out as they are.
    EXPECT_EQ(time.AddMinutes(1).Format("[yyyy-MM-dd] HH:mm"), "[2028-03-01] 00:00");
    // 2027 has no 29 February. The second text has the right length with its digits misplaced, and
    // the last is one digit short.
    for (const char* text : {"2027-02-29", "2027-1-011", "2027/01/01", "0000-01-01", "2027-01-0"}) {
        EXPECT_FALSE(DateTime::TryParse(text, "yyyy-MM-dd")) << text;
    }
    EXPECT_THROW(time.AddDays(1e300), std::out_of_range);
}

TEST(Files, AFailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
    const test::TemporaryFolder folder;
    WriteFile(folder / "save", "old");

    // A file size limit of 4 bytes makes the write fail partway. The hard limit stays as it was,
    // so that the soft one can be raised again.
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tiny{4, usual.rlim_max};
    // By default this signal ends the process; ignored, it lets the write fail with an error that
    // becomes the exception.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    EXPECT_THROW(WriteFile(folder / "save", "more than fits"), std::system_error);
    // Restored before anything else is written; `EXPECT_THROW` goes on after a failure, so this
    // line is reached either way.
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_EQ(ReadFile(folder / "save"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(Files, PathsCannotLeaveTheirRoot) {
    // Two dots are fine while the path stays below the root: a/../../x climbs out after one step
    // in, and an absolute path is refused outright.
    EXPECT_EQ(PathInside("/root", "a/../b"), "/root/b");
    for (const char* path : {"", "..", "../x", "a/../../x", "/etc/passwd"}) EXPECT_FALSE(PathInside("/root", path));
}

TEST(Url, WhatIsEncodedDecodesToItselfAndABrokenEscapeToNothing) {
    for (const char* text : {"", "plain-._~", "a b+c&d=e?f/g%", "스테이지 1", "\x01\x7f\xff"}) {
        EXPECT_EQ(PercentDecoded(PercentEncode(text), true), text);
    }
    // With the flag a plus stands for a blank, so a real plus has to travel as %2B.
    EXPECT_EQ(PercentDecoded("a+b%2B", true), "a b+");
    EXPECT_EQ(PercentDecoded("a+b", false), "a+b");
    for (const char* broken : {"%", "%4", "%zz", "a%g1"}) EXPECT_EQ(PercentDecoded(broken, true), std::nullopt);
}

}  // namespace
}  // namespace zq
