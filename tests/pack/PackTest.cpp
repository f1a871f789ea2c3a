/*
 * Runs the whole packer on a temporary content folder and inspects the files it writes, the number
 * of jobs it ran and the errors it reports. Write puts sources in place, Run packs them through a
 * named cache folder, and Packed or AllPacked reads the results back. Repeated runs in a test
 * share the content, output and usually the cache, so the order of edits and runs is part of what
 * is tested.
 */
#include "pack/Pack.h"

#include <algorithm>
#include <cstring>

#include <gmock/gmock.h>

#include "base/Files.h"
#include "engine/graphics/Bitmap.h"
#include "pack/Plan.h"
#include "support/TemporaryFolder.h"

namespace zq::pack {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The entry expands into three tiles, with $name, $side and $colour filled in for each. The colour
// of go comes from the theme, so the sheet needs theme.yaml to define it.
constexpr const char* kSheet = R"(
pictures:
  tile_$name:
    each: [{ name: red, colour: "#f00", side: 9 }, { name: go, colour: $go, side: 30 }, { name: blue, colour: "#00f", side: 9 }]
    size: [$side, 12]
    border: [1, 2, 3, 4]
    svg: <rect width="$side" height="12" fill="$colour"/>
)";

class PackTest : public testing::Test {
protected:
    PackTest() { Write("theme.yaml", "go: '#0f0'"); }

    void Write(const std::string& path, std::string_view text) {
        WriteFile(folder / "content" / path, text, Durability::Cached);
    }
    Report Run(const std::string& cache = "cache") {
        return Pack({folder / "content", folder / "out", folder / cache});
    }
    // A missing file reads as empty text, so comparing with an empty string also tells whether the
    // file was written.
    std::string Packed(const std::string& path) { return ReadFile(folder / "out" / path).value_or(""); }

    Files AllPacked() {
        Files files;
        for (const std::string& path : Sources(folder / "out").List(".")) files[path] = Packed(path);
        return files;
    }

    std::vector<std::int16_t> Synthesise(std::string_view recipe) {
        constexpr std::size_t kHeaderSize = 44;
        Write("sounds/test.yaml", recipe);
        EXPECT_THAT(Run().errors, IsEmpty());
        // The samples start after the 44 bytes of the WAV header. If nothing was packed, the text
        // is shorter than that and substr throws instead of giving an empty sound.
        const std::string bytes = Packed("sounds/test.wav").substr(kHeaderSize);
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), bytes.size());
        return samples;
    }

    test::TemporaryFolder folder;
};

TEST_F(PackTest, RedoesOnlyWhatChangedAndRemovesWhatIsStaleButNothingElse) {
    Write("templates/A.yaml", "tag: $go");
    Write("templates/B.yaml", "tag: b");
    Write("sounds/hiss.yaml", "voices: [{ instrument: noise, notes: C6, step: 0.1 }]");
    // Files that the packer did not write stay where they are.
    WriteFile(folder / "out/server/rules.json", "{}");
    WriteFile(folder / "out/templates/Mine.object", "mine");
    WriteFile(folder / "cache/notes.txt", "mine");
    ASSERT_THAT(Run().errors, IsEmpty());
    EXPECT_EQ(Run().jobsRun, 0);

    Write("templates/B.yaml", "tag: c");
    EXPECT_EQ(Run().jobsRun, 1);
    Write("theme.yaml", "go: green");
    // Two of the three jobs run again, among them the template that uses $go, as its new tag
    // shows.
    EXPECT_EQ(Run().jobsRun, 2);
    EXPECT_EQ(Value::Decode(Packed("templates/A.object"))["tag"].Text(), "green");

    fs::remove(folder / "content/templates/B.yaml");
    fs::remove(folder / "out/sounds/hiss.wav");
    // The deleted sound comes back although no job runs, so it is restored from the cache.
    EXPECT_EQ(Run().jobsRun, 0);
    EXPECT_FALSE(fs::exists(folder / "out/templates/B.object"));
    EXPECT_NE(Packed("sounds/hiss.wav"), "");
    EXPECT_EQ(Packed("server/rules.json"), "{}");
    EXPECT_EQ(Packed("templates/Mine.object"), "mine");
    EXPECT_EQ(ReadFile(folder / "cache/notes.txt"), "mine");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder / "cache")) ++entries;
    // The template and the sound that remain have one entry each, and the foreign note is the
    // third. Entries for earlier versions and for the removed template are gone.
    EXPECT_EQ(entries, 3);
}

TEST_F(PackTest, GivesTheSameBytesFromAnEmptyOrDamagedCache) {
    Write("art/atlases/ui/tiles.yaml", kSheet);
    Write("sounds/hiss.yaml", "voices: [{ instrument: noise, notes: C6, step: 0.1 }]");
    ASSERT_THAT(Run().errors, IsEmpty());
    const Files first = AllPacked();

    // Cutting each entry to 7 bytes leaves the files in place with unusable contents, which must
    // be noticed and not copied to the output.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / "cache")) fs::resize_file(entry, 7);
    for (const char* cache : {"cache", "empty"}) {
        // With the output removed, the files have to be made anew and cannot merely be left over
        // from the first run.
        fs::remove_all(folder / "out");
        EXPECT_THAT(Run(cache).errors, IsEmpty());
        EXPECT_TRUE(AllPacked() == first) << cache;
    }
}

TEST_F(PackTest, ReportsEveryFaultAndKeepsTheLastGoodOutput) {
    Write("templates/A.yaml", "tag: good");
    ASSERT_THAT(Run().errors, IsEmpty());
    const Files good = AllPacked();

    Write("templates/A.yaml", "\nuse: nothing");
    Write("sounds/odd.yaml", "voices:\n  - { instrument: bell, notes: C5 H2 }");
    Write("art/textures/torn.svg", "<svg");
    EXPECT_THAT(Run().errors, testing::UnorderedElementsAre("content/templates/A.yaml:2: no such piece: \"nothing\"",
                                                            "content/sounds/odd.yaml:2: no such note: \"H2\"",
                                                            HasSubstr("content/art/textures/torn.svg:1: bad SVG")));
    // One fault of each kind in the same run leaves the output as it was, including the template
    // that still has its good tag.
    EXPECT_TRUE(AllPacked() == good);
}

TEST_F(PackTest, SpritesLieWhereTheAtlasSaysAtBothSizesWithTheirEdgesExtended) {
    Write("art/atlases/ui/tiles.yaml", kSheet);
    ASSERT_THAT(Run().errors, IsEmpty());
    const Value atlas = Value::Decode(Packed("atlases/ui.atlas"));
    EXPECT_EQ(atlas["sprites"]["tile_go"]["border"].Items().at(1).Int(), 2);

    const std::pair<const char*, Pixel> tiles[] = {
        {"tile_red", 0xFFFF0000}, {"tile_go", 0xFF00FF00}, {"tile_blue", 0xFF0000FF}};
    for (const int scale : {1, 2}) {
        const Bitmap page = Bitmap::Decode(Packed(scale == 1 ? "atlases/ui.0.png" : "atlases/ui.0@2x.png")).value();
        // The atlas gives sizes and rectangles for the small page, so they are multiplied by the
        // scale for the large one.
        EXPECT_EQ(page.width, atlas["pages"].Items().at(0).Items().at(0).Int() * scale);
        for (const auto& [name, colour] : tiles) {
            const Value::List& rect = atlas["sprites"][name]["rect"].Items();
            const auto at = [&](int index) { return rect.at(index).Int() * scale; };
            // The rows and columns looked at reach one pixel past the sprite on each side. For
            // tile_go, 30 by 12, that is 32 pixels on each of 14 rows at scale 1, and 62 on each
            // of 26 at scale 2.
            for (int y = at(1) - 1; y <= at(1) + at(3); ++y) {
                ASSERT_EQ(std::count(page.Row(y) + at(0) - 1, page.Row(y) + at(0) + at(2) + 1, colour), at(2) + 2)
                    << name;
            }
        }
    }

    // A picture of its own takes its name from the file and so clashes with the tile_go made by
    // the sheet.
    Write("art/atlases/ui/tile_go.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
    EXPECT_THAT(Run().errors, ElementsAre(HasSubstr("has this sprite already: \"tile_go\"")));
}

TEST_F(PackTest, NotesAreInTuneAndBeginAndEndInSilence) {
    const std::vector<std::int16_t> second = Synthesise("voices: [{ instrument: sine, notes: A4 }]");
    int rises = 0;
    // A sine passes from below zero to zero or above once in each cycle, so a second of A4 gives
    // about 440 rises.
    for (std::size_t index = 1; index < second.size(); ++index) rises += second[index - 1] < 0 && second[index] >= 0;
    EXPECT_NEAR(rises, 440, 2);
    EXPECT_EQ(second.front(), 0);
    EXPECT_EQ(second.back(), 0);

    const std::vector<std::int16_t> loud = Synthesise("voices: [{ instrument: sine, notes: A4, gain: 50 }]");
    // A gain of 50 leaves the peak where it was, so the finished sound is brought to a common
    // level.
    EXPECT_NEAR(std::ranges::max(loud), std::ranges::max(second), 2);
}

TEST_F(PackTest, ALoopHasNoSeam) {
    const std::vector<std::int16_t> loop =
        Synthesise("{ loop: 0.5, voices: [{ instrument: pad, notes: A2, ring: 0.3 }] }");
    int steepest = 0;
    for (std::size_t index = 1; index < loop.size(); ++index)
        steepest = std::max(steepest, std::abs(loop[index] - loop[index - 1]));
    // On repeat the last sample is followed by the first. That step may be no larger than the
    // steepest one inside the loop, or it would be heard as a click.
    EXPECT_LE(std::abs(loop.front() - loop.back()), steepest);
    EXPECT_GT(*std::max_element(loop.begin(), loop.begin() + 300), 1000) << "the tail rings on into the beginning";
}

}  // namespace
}  // namespace zq::pack
