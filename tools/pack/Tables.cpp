/*
 * Writes CSV tables. PlanTables queues one job for all translation topics together, because
 * EncodeTranslations must see every key to find one translated twice, and a separate job for the
 * item table. Each entry passes through TranslationRow, where a piece's place in the text decides
 * its language, and Line then quotes the finished row. The language names form the first row, and
 * the key fills the first column.
 */
#include "pack/Tables.h"

#include <map>
#include <vector>

#include <fmt/core.h>

#include "base/Arabic.h"
#include "base/Text.h"
#include "base/Typography.h"
#include "pack/Packers.h"

namespace zq::pack {
namespace {

using Row = std::vector<std::string>;

/// Row 0. It is shown as it is stored, so its Arabic is not mirrored.
const Row kLanguageNames = {"한국어",    "English",          "日本語",   "简体中文",   "繁體中文",
                            "Português", "Español",          "Deutsch",  "Русский",    "العربية",
                            "Français",  "Bahasa Indonesia", "Italiano", "Tiếng Việt", "ไทย"};
// In the same order as the names above, so an index means the same language in both.
const std::string_view kLanguageCodes[] = {"ko", "en", "ja", "zh_cn", "zh_tw", "pt", "es", "de",
                                           "ru", "ar", "fr", "id",    "it",    "vi", "th"};

std::string Line(Row cells) {
    // All cells are quoted, so commas and line breaks may stand inside them. Inner quotes are
    // doubled: say "hi" becomes "say ""hi""".
    for (std::string& cell : cells) cell = '"' + Replace(cell, "\"", "\"\"") + '"';
    return Join(cells, ",") + "\n";
}

void CheckPlaceholders(const std::string& key, const Value& translation) {
    // Only presence is compared, so a translation may move or repeat a placeholder.
    for (const char* placeholder : {"{0}", "{1}", "{2}"}) {
        if (Contains(key, placeholder) != Contains(translation.Text(), placeholder)) {
            throw ContentError(translation, fmt::format("{} must be in both the key and the translation", placeholder));
        }
    }
}

void CheckTypography(std::string_view language, const Value& translation) {
    if (const std::string fault = TypographyFault(language, translation.Text()); !fault.empty()) {
        throw ContentError(translation, fmt::format("{} in the translation into {}", fault, language));
    }
}

Row TranslationRow(const std::string& key, const Value& translations) {
    Row row = {key};
    for (const std::string& piece : Split(translations.Text(), "|")) {
        // A backslash followed by n becomes a real line break, as it does in the key.
        const Value translation(Replace(Trim(piece), "\\n", "\n"), translations.Where());
        if (translation.Text().empty()) throw ContentError(translations, "a translation is empty");
        CheckPlaceholders(key, translation);
        // The row already holds the key, so its size is the index of the language at hand: 1,
        // "en", for the first piece. A surplus piece has no code and is left to the count check
        // below.
        if (row.size() < std::size(kLanguageCodes)) CheckTypography(kLanguageCodes[row.size()], translation);
        // The game mirrors what it looks up, and labels need reading order.
        row.push_back(MirrorArabicWords(translation.Text()));
    }
    if (row.size() != kLanguageNames.size()) {
        throw ContentError(translations,
                           fmt::format("expected {} translations, not {}", kLanguageNames.size() - 1, row.size() - 1));
    }
    return row;
}

}  // namespace

std::string EncodeTable(const Value& rows) {
    std::string csv;
    for (const Value& row : rows.Items()) {
        // Read inside the loop, so that front() is not called on an empty list.
        const std::size_t width = rows.Items().front().Items().size();
        if (row.Items().size() != width) throw ContentError(row, fmt::format("expected {} cells", width));
        Row cells;
        for (const Value& cell : row.Items()) cells.push_back(cell.Text());
        csv += Line(std::move(cells));
    }
    return csv;
}

std::string EncodeTranslations(std::span<const Value> topics) {
    std::string csv = Line(kLanguageNames);
    std::map<std::string, Origin> known;
    for (const Value& topic : topics) {
        for (const auto& [written, translations] : topic.Entries()) {
            // Brought to one form before the check, so a key with a written \n and one with a real
            // line break count as the same.
            const std::string key = Replace(Replace(written, "\r", ""), "\\n", "\n");
            if (const auto [first, isNew] = known.emplace(key, translations.Where()); !isNew) {
                throw ContentError(Value(key, translations.Where()),
                                   fmt::format("already translated at {}:{}", *first->second.file, first->second.line));
            }
            csv += Line(TranslationRow(key, translations));
        }
    }
    return csv;
}

void PlanTables(Plan& plan) {
    const std::vector<std::string> topicFiles = plan.sources.List("tables/lang", ".yaml");
    if (!topicFiles.empty()) {
        plan.jobs.push_back({"tables/lang", topicFiles, [&sources = plan.sources, topicFiles] {
                                 std::vector<Value> topics;
                                 topics.reserve(topicFiles.size());
                                 for (const std::string& file : topicFiles) topics.push_back(sources.ReadYaml(file));
                                 return Files{{"table/lang.u8csv", EncodeTranslations(topics)}};
                             }});
    }

    for (const std::string& file : plan.sources.List("tables", ".yaml")) {
        const std::string name = NameWithin(file, "tables");
        // Other tables in this folder are passed over.
        if (name != "item") continue;
        plan.jobs.push_back({file, {file}, [&sources = plan.sources, file, name] {
                                 return Files{{"table/" + name + ".u8csv", EncodeTable(sources.ReadYaml(file))}};
                             }});
    }
}

}  // namespace zq::pack
