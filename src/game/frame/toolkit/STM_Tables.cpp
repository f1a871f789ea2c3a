/*
 * Loads data tables on demand, keeps them parsed, and builds translation and number formatting on
 * top. The chosen language is a column number of the "lang" table, found at first use and shared
 * by translations, digit grouping and fonts.
 */
#include "game/frame/STM.h"

#include <algorithm>

#include "base/Arabic.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engine/graphics/Fonts.h"
#include "game/frame/toolkit/DataTable.h"
#include "game/frame/toolkit/TableColumns.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

constexpr std::string_view kLang = "lang";
// Lies outside the columns, which start at 0.
constexpr int kNotChosen = -1;

int ColumnOf(std::string_view languageCode) {
    const auto& codes = TABLE_LANG_X::kCodes;
    const std::string lowered = ToLower(languageCode);
    // An Italian phone says "it", which names no column: the Italian one is `D`.
    if (lowered == "it") return TABLE_LANG_X::D;
    const auto* code = std::find(codes.begin(), codes.end(), lowered);
    // The position in `kCodes` is the column, so the codes and the enumerators must keep the same
    // order: "ZH_CN" is lowered to "zh_cn", at position 3. An unknown code gives English.
    return code == codes.end() ? TABLE_LANG_X::EN : static_cast<int>(code - codes.begin());
}

std::string LanguageTag(int column) {
    // Column 3 gives "zh-cn". A number outside the table throws.
    return column == TABLE_LANG_X::D ? "it" : Replace(TABLE_LANG_X::kCodes.at(column), "_", "-");
}

}  // namespace

const DataTable& STM::Table_Load(std::string_view name) {
    if (const auto cached = Dic_DataTable.find(name); cached != Dic_DataTable.end()) return *cached->second;
    try {
        auto table = std::make_shared<DataTable>(GetResource_String(PATH_SA(fmt::format("table/{}.u8csv", name))));
        // Stored after parsing succeeded, so a failed table is tried again on the next call. The
        // reference lasts as long as the entry in `Dic_DataTable`.
        return *Dic_DataTable.emplace(name, std::move(table)).first->second;
    } catch (const std::exception& error) {
        Log::Error("TableLoad 에러 : {}", error.what());
        throw;
    }
}

const std::string& STM::Table_Text(std::string_view table, int x, int y) {
    return Table_Load(table).Cell(x, y);
}

int STM::Table_Num(std::string_view table, int x, int y) {
    return ParseInt(Table_Text(table, x, y));
}

int STM::Table_FindRow(std::string_view table, int targetX, std::string_view value) {
    return Table_Load(table).FindRow(targetX, value);
}

// Every row must have the key column, blank lines included, or `Cell` throws. Row 0 is taken as
// data.
std::map<std::string, int> STM::Table_Make_RowKey(std::string_view table, int keyColumn) {
    const DataTable& cells = Table_Load(table);
    std::map<std::string, int> rows;
    for (int row = 0; row < cells.RowCount(); ++row) {
        const std::string& key = cells.Cell(keyColumn, row);
        if (!rows.emplace(key, row).second) throw FormatError(fmt::format("{} holds the key {} twice", table, key));
    }
    return rows;
}

// The Korean text is itself the key. An unknown text or a failed table gives the text back
// unchanged, so callers need no handling of their own.
std::string STM::Trans(std::string_view text) {
    try {
        const int column = Lang_X();
        const int row = Table_FindRow(kLang, TABLE_LANG_X::KO, text);
        // The packaged cells are mirrored too, so a label gets Arabic in reading order.
        if (row >= 0) return MirrorArabicWords(Table_Text(kLang, column, row));
    } catch (const std::exception& error) {
        Log::Error("Localization 에러:{}", error.what());
    }
    return std::string(text);
}

std::string STM::Trans(std::string_view text, std::string_view value) {
    // The value goes in after the lookup, since the table holds the pattern with `{0}`, not the
    // filled text.
    return Replace(Trans(text), "{0}", value);
}

std::string STM::GroupDigits(std::int64_t amount) {
    // Qualified because the member's name hides the free function.
    return zq::GroupDigits(amount, LanguageTag(Lang_X()));
}

int STM::Lang_X() {
    if (m_lang_x == kNotChosen) SetLang_X(ColumnOf(Net_ST::I().m_LANG));
    return m_lang_x;
}

void STM::SetLang_X(int column) {
    // Comes before the assignment, so a bad column throws and leaves the old choice. `kNotChosen`
    // leaves the fonts alone and makes the next `Lang_X` read `m_LANG` again.
    if (column != kNotChosen) Fonts::SetLanguage(LanguageTag(column));
    m_lang_x = column;
}

}  // namespace zq
