/*
 * Follows a translation table from the YAML it is written in to the word on screen. The packer's
 * half checks that pack refuses faulty translations and that DataTable reads back what EncodeTable
 * wrote. The Translation half asks STM for words after Speak has switched the language or
 * ReplaceResource has swapped the table, and compares the logged errors, since a failed lookup
 * returns the key instead of throwing.
 */
#include "pack/Tables.h"

#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Random.h"
#include "engine/scene/Resources.h"
#include "frame/FrameTest.h"
#include "game/frame/STM.h"
#include "game/frame/toolkit/DataTable.h"
#include "game/frame/toolkit/TableColumns.h"
#include "game/net/Net_ST.h"
#include "pack/Yaml.h"
#include "support/LocalServer.h"

namespace zq::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using Translation = FrameTest;

// The code is stored first, so that SetLang_X already finds the new one when it runs.
void Speak(std::string code) {
    Net_ST::I().m_LANG = std::move(code);
    STM::I().SetLang_X(-1);
}

TEST(DataTable, ReadsQuotesAndEveryKindOfLineEnd) {
    // Five rows, ended in turn by CR LF, CR, LF and LF, the last by the end of the text: "05",
    // "5", "5", a blank row and "last". The line feed within quotes belongs to its cell and ends
    // no row.
    const DataTable table("05, a \r\n5,\"x,\"\"y\"\"\nz\"\r5,\n\nlast");

    ASSERT_EQ(table.RowCount(), 5);
    EXPECT_EQ(table.Cell(1, 0), " a ");
    // Cell takes the column first, then the row. A line feed inside a cell comes back as CR LF,
    // while FindRow below is given the same text with a bare line feed and still finds it.
    EXPECT_EQ(table.Cell(1, 1), "x,\"y\"\r\nz");
    EXPECT_EQ(table.Cell(1, 2), "");
    EXPECT_EQ(table.Cell(0, 4), "last");
    // The blank row counts as a row but has no cells, not even an empty first one.
    EXPECT_THROW(table.Cell(0, 3), std::out_of_range);

    // Cells are compared as text, so "05" in row 0 is no match, and of the two rows that hold "5"
    // the first wins.
    EXPECT_EQ(table.FindRow(0, "5"), 1);
    EXPECT_EQ(table.FindRow(1, "x,\"y\"\nz"), 1);
    // The search runs from the top and meets the blank row 3 before it gets to "last" in row 4, so
    // it throws. A table without a blank row gives -1 for an unknown key, and its final line end
    // adds no row.
    EXPECT_THROW(table.FindRow(0, "last"), std::out_of_range);
    EXPECT_EQ(DataTable("a\nb\n").FindRow(0, "c"), -1);
}

TEST_F(Translation, FollowsTheLanguageAndFallsBackOnEnglish) {
    Boot();
    // "d" and "it" both lead to Italian. "fi" has no translation of its own and shows the English
    // one.
    const std::pair<const char*, const char*> cases[] = {{"ko", "취소"},   {"fr", "Annuler"}, {"zh_tw", "取消"},
                                                         {"d", "Annulla"}, {"th", "ยกเลิก"},   {"fi", "Cancel"},
                                                         {"ar", "إلغاء"},  {"it", "Annulla"}};
    for (const auto& [code, expected] : cases) {
        Speak(code);
        EXPECT_EQ(STM::I().Trans("취소"), expected);
        EXPECT_EQ(STM::I().Trans("표에 없는 말"), "표에 없는 말");
    }
    EXPECT_EQ(STM::I().Table_Text("lang", TABLE_LANG_X::AR, 0), "العربية");
}

TEST_F(Translation, TheServerNamesEachItemAsTheGameDoesInEveryLanguage) {
    Boot();
    const auto shop = nlohmann::json::parse(ReadFile(ProgramFolder() / "../share/zanquorim/server/shop.json").value());
    // Without this an empty list of items would let the loops below pass without checking
    // anything.
    ASSERT_FALSE(shop.at("items").empty());
    for (const std::string_view language : kLanguages) {
        Speak(std::string(language));
        for (const auto& [id, item] : shop.at("items").items()) {
            const int row = STM::I().Table_FindRow("item", TABLE_ITEM_X::ID, id);
            // Stops before a row of -1 could be used to read the name.
            ASSERT_GE(row, 0) << id;
            // The item table holds a key, not a name, so the text found there goes through Trans
            // once more.
            EXPECT_EQ(STM::I().Trans(STM::I().Table_Text("item", TABLE_ITEM_X::NAME_ID, row)),
                      item.at("name").at(language).get<std::string>())
                << language << " " << id;
        }
    }
}

TEST_F(Translation, MirrorsArabicWordsAndStopsAtABlankRow) {
    Boot();
    ReplaceResource("table/lang.u8csv", "말,ابت ث 12 جحخ\n빈말,\n\n아래,below\n");

    // Letters are reversed within each Arabic word, while the order of the words and the number 12
    // stay as they are.
    EXPECT_EQ(STM::I().Trans("말"), "تبا ث 12 خحج");
    EXPECT_EQ(STM::I().Trans("빈말"), "");
    // The blank row lies before this key, so the lookup fails there, logs the one error expected
    // below and hands back the key. The empty translation above is a valid result and logs
    // nothing.
    EXPECT_EQ(STM::I().Trans("아래"), "아래");
    EXPECT_THAT(errors.Take(), ElementsAre(StartsWith("Localization 에러:")));
}

TEST_F(Translation, ABrokenTableIsLoggedAndReadAgain) {
    Boot();
    ReplaceResource("table/lang.u8csv", "말,\"never closed");
    EXPECT_EQ(STM::I().Trans("말"), "말");
    // One failure is logged twice, first by the loading of the table and then by the translation
    // that needed it.
    EXPECT_THAT(errors.Take(), ElementsAre(StartsWith("TableLoad 에러 : "), StartsWith("Localization 에러:")));

    ReplaceResource("table/lang.u8csv", "말,word");
    // A table that failed to load must not be remembered as loaded, or the sound one would never
    // be read.
    EXPECT_EQ(STM::I().Trans("말"), "word");
}

TEST_F(Translation, DamagedTablesAreReadOrRefused) {
    Boot();
    const std::string sound = Resources::Read("table/lang.u8csv").substr(0, 2000);
    // A fixed seed makes every run damage the tables in the same way, so a failing round can be
    // repeated.
    Random random(2);
    for (int round = 0; round < 1000; ++round) {
        // Cuts the text at the first line end from a random place on, then overwrites one byte
        // with a quote, comma, LF, CR, NUL or 0xFF.
        std::string bytes = sound.substr(0, sound.find('\n', random.Range(0, 2000)));
        bytes[random.Range(0, static_cast<int>(bytes.size()))] = "\",\n\r\0\xFF"[random.Range(0, 6)];
        try {
            const DataTable table(bytes);
            // The row may be -1 or real but must lie inside the table. An exception other than the
            // two caught below fails the test.
            EXPECT_LT(table.FindRow(0, "확인"), table.RowCount());
        } catch (const FormatError&) {
            // Refused, which a damaged table may be.
        } catch (const std::out_of_range&) {
            // Refused too.
        }
    }
}

TEST(TablePacker, NamesWhatIsWrongWithATranslation) {
    const std::string row = "a|b|c|d|e|f|g|h|i|j|k|l|m|n";
    // Each case alters one thing in 14 otherwise valid translations. The place decides the rule: a
    // space before a colon is wrong in the 8th, which is Russian, while the 10th, French, needs a
    // no-break space there. For the empty one, substr(4) drops "a|b|", so only the second
    // translation is missing.
    const std::pair<std::string, std::string> cases[] = {
        {"하나: " + row, "already translated at first.yaml:1"},
        {"둘: a|b", "expected 14 translations, not 2"},
        {"둘: a||" + row.substr(4), "empty"},
        {"둘 {0}: " + row, "{0} must be in both"},
        {"둘: a|b|c|d|e|f|g|h :|i|j|k|l|m|n", "a space before a colon in the translation into ru"},
        {"둘: a|b|c|d|e|f|g|h|i|j :|k|l|m|n", "no-break space (U+00A0) that French puts before it"},
        {"둘: a|b|c|d|e|f|g|h|i|j|k|l'm|m|n", "a straight apostrophe"},
        {"둘: a|b|c|d|e|f|g|h|i|j ?|k|l|m|n", "narrow no-break space (U+202F)"},
    };
    for (const auto& [second, problem] : cases) {
        const Value topics[] = {pack::ParseYaml("하나: " + row, "first.yaml"), pack::ParseYaml(second, "second.yaml")};
        // The error must name the second file, also for the duplicate, whose first place is given
        // in the rest of the message.
        EXPECT_THAT([&] { pack::EncodeTranslations(topics); },
                    testing::ThrowsMessage<ContentError>(AllOf(StartsWith("second.yaml:1"), HasSubstr(problem))));
    }
}

TEST(TablePacker, CellsComeBackAsTheyWereWritten) {
    const DataTable table(pack::EncodeTable(pack::ParseYaml(R"([[1, "a, \"b\"\nc"], ["", x]])", "test")));
    EXPECT_EQ(table.Cell(1, 0), "a, \"b\"\r\nc");
    EXPECT_EQ(table.FindRow(1, "x"), 1);
    // Rows of unequal length are refused when packed.
    EXPECT_THROW(pack::EncodeTable(pack::ParseYaml("[[1, 2], [3]]", "test")), ContentError);
}

}  // namespace
}  // namespace zq::test
