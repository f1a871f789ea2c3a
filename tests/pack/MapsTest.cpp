/*
 * Turns drawings made of characters into map records and checks the records, the text written from
 * them and the messages for bad input. Builder loads the drawings, and Stage builds one record
 * from a single entry that names one of them. Tests either compare the record field by field or
 * damage a good one to see CheckMap object. The last test does the same building with the shipped
 * content instead of the small drawings here.
 */
#include <functional>
#include <set>

#include <gmock/gmock.h>

#include "base/Numbers.h"
#include "pack/Plan.h"
#include "pack/Yaml.h"
#include "pack/stages/MapBuilder.h"
#include "pack/stages/Variation.h"

namespace zq::pack {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr const char* kDrawings = R"(
cup: |
  .b...-...d.
  .#@.....@#.
hook: |
  ..........p
  d....#.....
tall: |
  t.h.....h.t
  .=.......=.
  .....#.....
  .....#.....
  .....#.....
  .....#.....
  .....#.....
  .....#.....
  .....#.....
  b.@.....@.d
iron: |
  WWW..+.....
)";

MapBuilder Builder() {
    MapBuilder builder;
    builder.AddDrawings(ParseYaml(kDrawings, "drawings"));
    return builder;
}

MapRecord Stage(const std::string& entry) {
    return Builder().BuildStages(ParseYaml("- " + entry, "stages")).at(0);
}

TEST(Maps, APlainMapCountsItsLinesFromThePlayer) {
    const MapRecord map = Stage("{ draw: cup, balls: 40, hp: [3, 9], from: 2 }");
    // The types follow the order of the cells: 2, 8, 12 and 20 hold @, @, b and d, which gives 4,
    // 4, 0, 1.
    EXPECT_EQ(MapFileText({&map, 1}),
              "{\"DataVersion\":1,\"Map\":[\n"
              R"({"index":0,"startLine":10,"endLine":11,"blockConstell":[1,9],"itemConstell":[16],)"
              R"("herockConstell":[2,8,12,20],"blockTypeList":[4,4,0,1],"itemTypeList":[1],"blockLifePagoda":[3,9],)"
              R"("reverseBowl":false,"firstBallPos":2,"ballLife":40,"GeneratedByTool":false})"
              "\n]}\n");
}

TEST(Maps, MirrorCellsTakeTheirTypesInPairsUntilLinesEnterFromTheLeft) {
    const MapRecord tall = Stage("{ draw: tall, build: mirror, balls: 40, hp: [1, 10] }");
    EXPECT_EQ(tall.startLine, 3);
    EXPECT_THAT(tall.herockConstell, ElementsAre(0, 2, 49, 54, 56));
    // The lower lines give each cell's code with that of its reflection: b and d as 0, 1, then 4,
    // 4 and 7, 7. The top line runs from left to right instead, t h h t, hence 6, 5, 5, 6.
    EXPECT_THAT(tall.blockTypeList, ElementsAre(0, 1, 4, 4, 7, 7, 6, 5, 5, 6));

    const MapRecord turned = Stage("{ draw: hook, build: turn, balls: 40, hp: [1, 1] }");
    EXPECT_TRUE(turned.reverseBowl);
    // The single cell 0 stands for both drawn signs: d there has code 1, and p in the opposite
    // corner has code 3.
    EXPECT_THAT(turned.herockConstell, ElementsAre(0));
    EXPECT_THAT(turned.blockTypeList, ElementsAre(1, 3));
}

TEST(Maps, ABadEntryIsRefusedWithItsLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"{ draw: mug, balls: 1, hp: [1, 1] }", "no such drawing"},
        {"{ draw: cup, balls: 0, hp: [1, 1] }", "needs a ball"},
        {"{ draw: cup, balls: 1, hp: [1, 0] }", "at least 1 hit point"},
        {"{ draw: cup, balls: 1, hp: [1, 1], from: 11 }", "column 0 to 10"},
        {"{ draw: cup, balls: 1, hp: [1, 1], sed: 4 }", "unknown key"},
        {"{ draw: cup, balls: 1, hp: [1, 1], build: turn }", "two sides"},
        {"{ draw: iron, balls: 1, hp: [1, 1] }", "breakable"},
        {"{ draw: tall, balls: 9, hp: [5, 5] }", "looks the same"},
    };
    for (const auto& [entry, problem] : cases) {
        const Value list = ParseYaml("- { draw: tall, balls: 1, hp: [1, 1] }\n- " + entry, "stages");
        EXPECT_THAT([&] { Builder().BuildStages(list); },
                    ThrowsMessage<ContentError>(AllOf(HasSubstr("stages:2:"), HasSubstr(problem))));
    }
    // The ten lines of tall and the two of cup make twelve together.
    EXPECT_THAT([] { Builder().BuildDuels(ParseYaml("- { draw: tall, then: cup, hp: [1, 1] }", "duels")); },
                ThrowsMessage<ContentError>(HasSubstr("line 1 to 11")));
    EXPECT_THAT([] { MapBuilder().AddDrawings(ParseYaml("a: |\n  ...........\n  ..#..\n", "drawings")); },
                ThrowsMessage<ContentError>(HasSubstr("drawings:3: a drawing is 11 cells wide")));
}

TEST(Maps, TheCheckCatchesADamagedRecord) {
    // Cup has 22 cells, so 22 is the first number past the end, and 16 is taken already by its
    // item. The swap leaves two valid codes on the wrong cells, which can be noticed only by
    // comparison with the drawing.
    const std::pair<std::function<void(MapRecord&)>, std::string> cases[] = {
        {[](MapRecord& map) { map.index = 1; }, "position"},
        {[](MapRecord& map) { map.blockConstell.push_back(22); }, "outside"},
        {[](MapRecord& map) { map.blockConstell.push_back(-1); }, "outside"},
        {[](MapRecord& map) { map.blockConstell.push_back(16); }, "twice"},
        {[](MapRecord& map) { map.itemTypeList.clear(); }, "one entry for each"},
        {[](MapRecord& map) { map.blockTypeList[0] = 12; }, "unknown code"},
        {[](MapRecord& map) { std::swap(map.blockTypeList[2], map.blockTypeList[3]); }, "what is drawn"},
        {[](MapRecord& map) { map.blockLifePagoda.pop_back(); }, "hit point"},
    };
    const MapRecord sound = Stage("{ draw: cup, balls: 40, hp: [3, 9] }");
    for (const auto& [damage, problem] : cases) {
        // Each case damages a fresh copy, so the faults do not add up and hide one another.
        MapRecord map = sound;
        damage(map);
        EXPECT_THAT([&] { CheckMap(map, 0, sound.Cells()); }, ThrowsMessage<FormatError>(HasSubstr(problem)));
    }
}

TEST(Maps, ASeedFixesItsVariation) {
    const auto drawing = [](const char* text) { return Layout::FromDrawing(Value(text)); };
    const Layout plain = drawing("d####@####b\n###########\n####.o.####\n###########");
    const Layout varied = Vary(plain, 7);
    std::string text;
    // Lines are read from the highest down, so the text has the same order as the drawing above.
    for (int line = varied.Lines() - 1; line >= 0; --line) {
        for (int column = 0; column < Layout::kColumns; ++column) text += varied.At(column, line);
        text += ' ';
    }
    // The exact result is pinned, so a change in how Vary uses its seed shows up here. The new
    // signs are symmetric about the middle column.
    EXPECT_EQ(text, "dBt#t@t#tBb ########### ####.o.#### ########### ");
}

TEST(Maps, TheShippedStagesUseEveryCodeAndEveryBuild) {
    const Sources sources(ZQ_CONTENT_FOLDER);
    MapBuilder builder;
    // Drawings must be loaded before the stages that refer to them by name.
    for (const std::string& path : sources.List("stages/drawings")) builder.AddDrawings(sources.ReadYaml(path));
    const std::vector<MapRecord> stages = builder.BuildStages(sources.ReadYaml("stages/stages.yaml"));
    // This has to be fatal, because taking the first 25 of a shorter list is undefined.
    ASSERT_EQ(stages.size(), 500U);

    std::set<int> blocks;
    std::set<int> items;
    for (const MapRecord& lesson : std::span(stages).first(25)) {
        blocks.insert(lesson.blockTypeList.begin(), lesson.blockTypeList.end());
        items.insert(lesson.itemTypeList.begin(), lesson.itemTypeList.end());
    }
    EXPECT_EQ(blocks.size(), sign::kSpecialBlocks.size());
    EXPECT_EQ(items.size(), sign::kItems.size());

    std::set<std::pair<bool, bool>> builds;
    for (const MapRecord& stage : stages) builds.emplace(stage.GeneratedByTool, stage.reverseBowl);
    // Two flags allow four combinations, and the stages use three of them.
    EXPECT_EQ(builds.size(), 3U);

    for (const MapRecord& duel : builder.BuildDuels(sources.ReadYaml("stages/duels.yaml"))) {
        EXPECT_EQ(std::tuple(duel.endLine, duel.ballLife, duel.GeneratedByTool), std::tuple(11, 100, false));
    }
}

}  // namespace
}  // namespace zq::pack
