// Builds every packaged scene and template against the game's real behaviour types, without running any of them.

#include <cstdlib>
#include <filesystem>
#include <set>

#include <fmt/core.h>

#include "base/Text.h"
#include "base/Value.h"
#include "engine/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

class Check {
public:
    /// What is wrong, each thing once.
    std::set<std::string> Run() {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Resources::Folder())) {
            if (entry.path().extension() != ".object") continue;
            try {
                const Value description =
                    Value::Decode(Resources::Read(entry.path().lexically_relative(Resources::Folder()).string()));
                World::Current().BuildTemplate(description);
                CheckTranslations(description);
            } catch (const ContentError& error) {
                m_problems.insert(error.what());
            } catch (const std::exception& error) {
                m_problems.insert(fmt::format("{}: {}", entry.path().string(), error.what()));
            }
        }
        return m_problems;
    }

private:
    /// Whether a row of the table begins with that text, quoted or not.
    bool HasRow(const std::string& text) const {
        const std::string cell = Replace(Replace(text, "\r", ""), "\"", "\"\"");
        return Contains(m_table, "\n\"" + cell + "\",") || Contains(m_table, "\n" + cell + ",");
    }

    void CheckTranslations(const Value& object) {
        const Value* label = object.Find("LocalizationLabelExtension") ? object.Find("Label") : nullptr;
        const Value* text = label ? label->Find("text") : nullptr;
        if (text && HasHangul(text->Text()) && !HasRow(text->Text())) {
            m_problems.insert(ContentError(*text, "the table \"lang\" has no row for this text").what());
        }
        if (const Value* children = object.Find("children")) {
            for (const Value& child : children->Items()) CheckTranslations(child);
        }
    }

    std::string m_table = "\n" + Replace(Resources::TryRead("table/lang.u8csv").value_or(""), "\r", "");
    std::set<std::string> m_problems;
};

}  // namespace
}  // namespace zq

/// zanquorim-check [RESOURCES]: the packaged resources beside the program, or those of that folder.
int main(int argc, char** argv) {
    const zq::Engine engine(argc > 1 ? std::string(argv[1]) : zq::Resources::DefaultFolder());
    const std::set<std::string> problems = zq::Check().Run();
    for (const std::string& problem : problems) fmt::print(stderr, "{}\n", problem);
    return problems.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
