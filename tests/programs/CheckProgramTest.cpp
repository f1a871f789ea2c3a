/*
 * Runs the check program twice: over its default content, where it must succeed, and over a copied
 * folder with two faulty templates, where it must fail and name both faults. The helpers build
 * values with a made-up origin, which the templates carry into the files when encoded.
 */
#include <gmock/gmock.h>

#include "base/Files.h"
#include "base/Value.h"
#include "engine/scene/Resources.h"
#include "support/Process.h"
#include "support/TemporaryFolder.h"

namespace zq::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

Origin At(int line) {
    return {std::make_shared<const std::string>("content/templates/Broken.yaml"), line};
}

// The line given here is what a complaint about this value should quote.
Value Text(std::string text, int line) {
    return Value(std::move(text), At(line));
}

Value Entries(Value::Map entries, int line) {
    return Value(std::move(entries), At(line));
}

TEST(CheckProgram, PassesThePackagedContentAndNamesWhatIsWrongInAFolderOfIt) {
    const std::string check = ProgramFolder() / "zanquorim-check";
    Process packaged({check});
    EXPECT_EQ(packaged.Finish(), EXIT_SUCCESS) << packaged.Errors();

    // The faults go into a copy, so the packaged content stays untouched for other tests.
    const TemporaryFolder folder;
    const fs::path copy = folder / "share";
    fs::copy(Resources::DefaultFolder(), copy, fs::copy_options::recursive);
    // A behaviour that the game does not know, and a Korean label that no row of the texts translates.
    const Value unknown = Entries({{"name", Text("Odd", 1)}, {"NoSuchBehaviour", Entries({}, 2)}}, 1);
    const Value untranslated = Entries({{"name", Text("Lost", 1)},
                                        {"Label", Entries({{"text", Text("아무도 번역하지 않은 말", 5)}}, 4)},
                                        {"LocalizationLabelExtension", Entries({}, 6)}},
                                       1);
    WriteFile(copy / "templates/Odd.object", unknown.Encode());
    WriteFile(copy / "templates/Lost.object", untranslated.Encode());

    Process checked({check, copy.string()});
    EXPECT_EQ(checked.Finish(), EXIT_FAILURE);
    EXPECT_THAT(checked.Errors(), HasSubstr("NoSuchBehaviour"));
    EXPECT_THAT(checked.Errors(), HasSubstr("content/templates/Broken.yaml:5: the table \"lang\" has no row"));
}

}  // namespace
}  // namespace zq::test
