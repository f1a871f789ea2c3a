/*
 * Drives a scroll view with posted pointer and wheel events and checks where its content comes to
 * rest. Fill builds a column of clickable rows, Drag or a wheel event moves it, and Scrolled reads
 * the offset back, positive once the rows have moved up. Rows are 100 high in a window of 400, so
 * ten of them leave 600 to scroll.
 */
#include "engine/ui/controls/ScrollView.h"

#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/Table.h"
#include "engine/ui/widgets/Panel.h"
#include "ui/UiTest.h"

namespace zq::test {
namespace {

/// A window of 400 x 400 on rows of 200 x 100.
class Scrolling : public UiTest {
protected:
    void Fill(int count, const std::string& start = "top") {
        view = Show("{ Panel: { clip: 400 }, ScrollView: { start: " + start + " }, children: [{ Table: {} }] }")
                   ->Get<ScrollView>();
        rows = view->Object().Child(0);
        while (count-- > 0) {
            const Ref<Button> row =
                Spawn("{ Sprite: { sprite: ui/white, size: [200, 100] }, Button: {} }", rows)->Get<Button>();
            row->onClick.Add(row, [this] { ++clicks; });
        }
        // This frame lets the new rows be laid out before the position is reset.
        Step();
        view->ResetPosition();
    }

    /// How far the top of the rows lies above the top of the window.
    float Scrolled() const { return rows->WorldPosition().y * kUiUnitsPerWorldUnit - 200; }

    /// Leaves the pointer down.
    void Drag(Vec2 from, float distance, int frames) {
        Down(from);
        // The moves are spread evenly, so 120 over 6 frames is 20 a frame.
        for (int frame = 1; frame <= frames; ++frame) Move(from + Vec2(0, distance * frame / frames));
    }

    Ref<ScrollView> view;
    Ref<SceneObject> rows;
    int clicks = 0;
};

TEST_F(Scrolling, AWobbleStillClicksButADragScrollsInstead) {
    Fill(20);
    Drag({0, -150}, 8, 2);
    Up();
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(Scrolled(), 0, 0.1);

    // On a row, and on the empty part of the window.
    for (const float x : {0.0F, 150.0F}) {
        view->ResetPosition();
        Drag({x, -150}, 120, 6);
        // Holding still before the release takes the speed out of the drag, so the rows stay at
        // 120 instead of gliding on.
        Step(20);
        Up();
        Step(60);
        EXPECT_NEAR(Scrolled(), 120, 0.5);
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(view->Get<Panel>()->ClipOffset().y, -view->Object().LocalPosition().y, 0.01);
}

TEST_F(Scrolling, AFlingGlidesOnUntilAPressStopsItWithoutClicking) {
    Fill(40);
    Drag({0, -150}, 200, 5);
    Up();
    Step(10);
    EXPECT_GT(Scrolled(), 300);

    Tap({0, 0});
    const float stoppedAt = Scrolled();
    Step(30);
    EXPECT_NEAR(Scrolled(), stoppedAt, 0.1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Scrolling, BeyondAnEndItResistsSpringsBackAndThenStandsPerfectlyStill) {
    Fill(6);
    Drag({0, 150}, -200, 10);
    EXPECT_THAT(Scrolled(), testing::AllOf(testing::Lt(-30), testing::Gt(-100)));
    Up();
    Step(60);
    EXPECT_NEAR(Scrolled(), 0, 0.1);

    Drag({0, -150}, 300, 3);
    Up();
    Step(120);
    EXPECT_NEAR(Scrolled(), 200, 0.1);
    // A drift too small for the tolerance above would still change the draw list.
    const DrawList still = Painted();
    Step();
    EXPECT_TRUE(Painted() == still);
}

TEST_F(Scrolling, TheWheelGlidesWithinTheEndsAndNotThroughAShadow) {
    Fill(10);
    const auto turn = [&](float notches) { Send({.kind = InputEvent::Kind::Wheel, .wheel = notches}); };
    Move({0, 0});
    turn(-2);
    EXPECT_THAT(Scrolled(), testing::AllOf(testing::Gt(0), testing::Lt(120)));
    turn(-50);
    Step(60);
    EXPECT_NEAR(Scrolled(), 600, 0.1);

    Show("{ Panel: { depth: 10 }, Widget: { size: 2000 }, Control: {} }");
    turn(2);
    Drag({0, 150}, -200, 5);
    EXPECT_NEAR(Scrolled(), 600, 0.1);
}

TEST_F(Scrolling, ItCentresARowAndFollowsContentThatShrinks) {
    Fill(10, "bottom");
    EXPECT_NEAR(Scrolled(), 600, 0.1);
    // Row 4 spans 400 to 500, so its centre at 450 less half the window gives 250.
    view->CentreOn(rows->Child(4));
    Step(60);
    EXPECT_NEAR(Scrolled(), 250, 0.1);

    // The index counts up, which needs destroyed rows to keep their places until the loop ends.
    // The one row left rests on the window's bottom, its top 300 below the window's.
    for (int index = 1; index < 10; ++index) rows->Child(index)->Destroy();
    Step(60);
    EXPECT_NEAR(Scrolled(), -300, 0.1);
}

}  // namespace
}  // namespace zq::test
