/*
 * Pins down the wire format by example: checksums, the framing of a byte stream, and the splitting
 * and quoting of fields. Most expectations are fixed literals, so a change that alters the format
 * shows up even if reader and writer still agree with each other. The last test instead goes
 * through short texts exhaustively and passes each through `Quote` and back through `FieldsOf`.
 */
#include <vector>

#include <gmock/gmock.h>

#include "support/RawClient.h"
#include "wire/Checksum.h"
#include "wire/FieldReader.h"
#include "wire/Frames.h"

namespace zq::wire {
namespace {

using namespace std::literals;
using test::FieldsOf;
using Texts = std::vector<std::string>;

TEST(Checksum, GivesTheSumsWorkedOutWithUnboundedIntegers) {
    // The last row starts 47 below the largest 32-bit integer, so arithmetic that passes that
    // bound in 32 bits would not give the expected sum.
    const struct {
        const char* fields;
        std::uint16_t key;
        std::int32_t serverChunk;
        int sum;
    } cases[] = {
        {"", 10, kServerChunk, 0},
        {"a", 10, kServerChunk, 23923},
        {"gem|120", 4711, kServerChunk, 43693},
        {"nick|별똥별 ☄", 65535, kServerChunk, 16495},
        {"gem|120", 4711, -5000, 3089},
        {"gem|120", 0, 2147483600, 164},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(Checksum(each.key, each.serverChunk).Of(each.fields), each.sum) << each.fields;
    }
}

TEST(Checksum, SealsAndChecksTheSecondField) {
    const Checksum checksum(4711);
    EXPECT_EQ(checksum.Seal("se||gem|120"), "se|43693|gem|120");
    // Whatever stands in the second field is replaced, not summed: "old" leads to the same 43693
    // as an empty field.
    EXPECT_EQ(checksum.Seal("se|old|gem|120"), "se|43693|gem|120");
    EXPECT_EQ(checksum.Seal("rand||"), "rand|0|");
    // Without a command word followed by two bars there is no field to seal, and the text stays as
    // it is. "|a|b" has the bars but no command.
    for (const char* bare : {"", "me", "a|b", "|a|b"}) EXPECT_EQ(checksum.Seal(bare), bare);

    EXPECT_TRUE(checksum.Matches("43693", "gem|120"));
    EXPECT_FALSE(checksum.Matches("43693", "gem|121"));
    // 109229 is 43693 + 65536: equal in the low 16 bits, and still refused.
    EXPECT_FALSE(checksum.Matches("109229", "gem|120"));
    // No fields sum to 0, but an empty checksum does not pass for that 0.
    EXPECT_FALSE(checksum.Matches("", ""));
}

TEST(Frames, ComeOutWholeHoweverTheStreamIsCut) {
    // The empty frame yields nothing and the zero byte inside "t\0wo" is dropped. "별" takes three
    // bytes, so small pieces cut through the middle of a character.
    const std::string stream = Frame("one") + Frame("") + Frame("t\0wo"sv) + Frame("별") + "cut off";
    for (std::size_t piece = 1; piece <= stream.size(); ++piece) {
        FrameSplitter splitter;
        Texts frames;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            splitter.Append(std::string_view(stream).substr(at, piece));
            while (const auto frame = splitter.Next()) frames.push_back(*frame);
        }
        EXPECT_EQ(frames, (Texts{"one", "two", "별"})) << piece;
        // "cut off" has no end yet, so its 7 bytes stay in the splitter.
        EXPECT_EQ(splitter.Waiting(), 7u);
    }
}

TEST(FieldReader, ReadsPlainAndQuotedFields) {
    // A quote closes a field only before a separator or the end, so "`x`y`|z" keeps its inner
    // quote. When the only later quote is escaped, the field never closes and the text, bar
    // included, is taken as it stands.
    const std::pair<std::string_view, Texts> cases[] = {
        {"", {""}},
        {"a|", {"a", ""}},
        {"|x", {"", "x"}},
        {"``|x", {"", "x"}},
        {"`a|b`|c", {"a|b", "c"}},
        {"`a\\`b`|c", {"a`b", "c"}},
        {"`x`y`|z", {"x`y", "z"}},
        {"x|`q`", {"x", "q"}},
        {"`a\\`|def", {"a\\`|def"}},
        {"a|`", {"a", "`"}},
        {"ok\0\0"sv, {"ok"}},
    };
    for (const auto& [text, fields] : cases) EXPECT_EQ(FieldsOf(text), fields) << text;
}

TEST(FieldReader, TellsWhatIsLeft) {
    FieldReader reader("ab|`c:d`:e");
    // Before a token has been read, `GetText` leaves out the first character; after `Skip` it
    // begins just past the separator.
    EXPECT_EQ(reader.GetText(), "b|`c:d`:e");
    reader.Skip(1);
    EXPECT_EQ(reader.GetText(), "`c:d`:e");
    EXPECT_EQ(reader.Rest(), "`c:d`:e");

    reader.SetParser(':');
    // The new separator applies to what is left, but the quotes still protect the colon inside
    // "c:d".
    EXPECT_EQ(reader.NextToken(), "c:d");
    // Only "e" is left, so this runs past the end: `NextToken` then gives an empty text while
    // `Token` keeps the last one read.
    reader.Skip(5);
    EXPECT_EQ(reader.NextToken(), "");
    EXPECT_EQ(reader.Token(), "e");
    EXPECT_EQ(reader.GetText(), reader.Text());
    EXPECT_EQ(reader.Rest(), "");

    reader.SetText("`q`");
    reader.Skip(1);
    EXPECT_EQ(reader.GetText(), "");
}

TEST(Quote, KeepsEveryValueInItsOwnField) {
    EXPECT_EQ(Quote("abc\\"), "abc\\");
    // The bar forces quotes, and a final backslash would escape the closing one, so a blank is put
    // between them.
    EXPECT_EQ(Quote("x|\\"), "`x|\\ `");

    Texts values{""};
    // The list grows while it is walked, shortest values first, and the walk stops at the first
    // value of five characters. That makes all texts of up to five over four characters: 1 + 4 +
    // 16 + 64 + 256 + 1024 = 1365.
    for (std::size_t at = 0; values[at].size() < 5; ++at) {
        for (const char next : "a|`\\"sv) values.push_back(values[at] + next);
    }
    for (const std::string& value : values) {
        // A quoted value that ends in a backslash comes back with the extra blank. "|end" shows
        // that the value does not swallow its neighbour.
        const bool gainsBlank = value.ends_with('\\') && Quote(value) != value;
        ASSERT_EQ(FieldsOf(Quote(value) + "|end"), (Texts{gainsBlank ? value + ' ' : value, "end"})) << value;
    }
}

}  // namespace
}  // namespace zq::wire
