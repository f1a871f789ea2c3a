// What the server gives players to read keeps to the typography of each language, as the game's own table does.

#include <filesystem>
#include <functional>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "base/Files.h"
#include "base/Json.h"
#include "base/Typography.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLanguages[] = {"en", "ko", "ja", "zh_cn", "zh_tw", "pt", "es", "de",
                                           "ru", "ar", "fr", "id",    "it",    "vi", "th"};

using Reader = std::function<void(const std::string& where, std::string_view language, const std::string& text)>;

/// Every text in its languages below a node: an object whose keys are all languages.
void ReadTexts(const nlohmann::json& node, const std::string& where, const Reader& read) {
    const auto isLanguage = [](const std::string& key) { return std::ranges::count(kLanguages, key) > 0; };
    if (node.is_object() && !node.empty() &&
        std::ranges::all_of(node.items(), [&](const auto& entry) { return isLanguage(entry.key()); })) {
        for (const auto& [language, text] : node.items()) {
            if (text.is_string()) read(where, language, text.get<std::string>());
        }
        return;
    }
    if (!node.is_structured()) return;
    for (const auto& [key, child] : node.items()) ReadTexts(child, fmt::format("{}/{}", where, key), read);
}

TEST(ServerTexts, KeepToTheTypographyOfTheirLanguages) {
    int texts = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(ZQ_CONTENT_FOLDER) / "server")) {
        if (entry.path().extension() != ".json") continue;
        ReadTexts(ParseJson(ReadFile(entry.path()).value()), entry.path().filename().string(),
                  [&](const std::string& where, std::string_view language, const std::string& text) {
                      ++texts;
                      EXPECT_EQ(TypographyFault(language, text), "") << where << " " << language << ": " << text;
                  });
    }
    // The shop's names, the rewards' mails, the notices and the posters' words, in every language.
    EXPECT_GT(texts, 300);
}

}  // namespace
}  // namespace zq
