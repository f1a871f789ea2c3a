/*
 * Builds small widget trees from YAML and compares the places that grids, tables and anchors give
 * them.
 */
#include "engine/ui/layout/Layout.h"

#include "engine/ui/widgets/Widget.h"
#include "ui/UiTest.h"

namespace zq::test {
namespace {

using testing::ElementsAre;
using Layouts = UiTest;

std::vector<Vec2> Places(Ref<SceneObject> parent) {
    std::vector<Vec2> places;
    for (const Ref<SceneObject>& child : parent->Children()) {
        // Destroyed children stay in the list until a Step, so they have to be left out here.
        if (child->IsActive() && !child->IsDoomed()) places.emplace_back(child->LocalPosition());
    }
    return places;
}

TEST_F(Layouts, AGridCentresAShortRowAndLeavesNoGaps) {
    const Ref<SceneObject> grid = Show(R"(
        Grid: { step: [100, -50], columns: 2, centred: true }
        children: [{}, { active: false }, {}, {}, {}])");
    grid->Child(0)->Destroy();
    grid->Get<Layout>()->Reposition();
    // Three children remain: two fill the first row at -50 and 50, and the last is centred alone
    // at 0.
    EXPECT_THAT(Places(grid), ElementsAre(Vec2(-50, 0), Vec2(50, 0), Vec2(0, -50)));
}

TEST_F(Layouts, ATablePacksRowsByAllThatTheyShow) {
    const Ref<SceneObject> table = Show(R"(
        Table: { spacing: 10, align: left }
        children:
          - { Widget: { size: [100, 40] } }
          - { Widget: { size: [100, 40] }, scale: 2 }
          - { children: [{ at: [0, 100], Widget: { size: 20 } }] })");
    Step();
    // The second row is 80 high at scale 2, so it spans -50 to -130 and its centre is -90. The
    // third starts at -140, and as its content reaches 110 above its origin, that origin goes to
    // -250.
    EXPECT_THAT(Places(table), ElementsAre(Vec2(50, -20), Vec2(100, -90), Vec2(10, -250)));
}

TEST_F(Layouts, AnchorsHoldFromTheFirstFrameOnATallScreenAndInAPopupOfNoSize) {
    Screen::SetHeight(1560);
    const Ref<SceneObject> bar = Show("{ Widget: { height: 100 }, Anchor: { left: 24, right: -24, top: 0 } }");
    const Ref<SceneObject> popup = Show(R"(
        scale: 0
        Widget: { size: 200 }
        children: [{ Anchor: { left: [0.75, 5], bottom: 10 } }])");
    Step();
    EXPECT_EQ(bar->Get<Widget>()->ScreenRect(), (Rect{{24, 1460}, {696, 1560}}));
    // The popup is 200 wide, so left is -100 + 0.75 * 200 + 5 = 55 and bottom is -100 + 10 = -90,
    // in spite of its scale of 0.
    EXPECT_THAT(Places(popup), ElementsAre(Vec2(55, -90)));
}

}  // namespace
}  // namespace zq::test
