/*
 * Checks that redrawing just the changed areas of a frame gives the same pixels as drawing all of
 * it. The fixture keeps a picture and the draw list it was made from; each change to the scene
 * yields a new list, the two lists are compared for areas, and those are drawn into the kept
 * picture. A full drawing of the new list is the reference.
 */
#include "engine/graphics/Damage.h"

#include "engine/graphics/Bitmap.h"
#include "engine/graphics/DrawList.h"
#include "engine/scene/Screen.h"
#include "engine/ui/widgets/Label.h"
#include "ui/UiTest.h"

namespace zq::test {
namespace {

/// A frame smaller than the screen, so that its pixels fall between the screen's units.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

class Damage : public UiTest {
protected:
    void SetUp() override {
        Spawn("{ Camera: { background: '#203040' } }");
        Show("{ Picture: { texture: backgrounds/play_peaks, size: [720, 1280] } }");
        // A soft edge tints each corner differently, so that colour changes along every span.
        const Ref<SceneObject> panel = Show("{ Panel: { clip: [500, 700], softness: [120, 90] } }");
        ball = Spawn("{ Sprite: { sprite: balls/ball_20, size: 90 }, at: [0, -200] }", panel);
        turned = Spawn("{ Sprite: { sprite: ui/button_mint, size: [480, 120], color: '#ff80ff' } }", panel);
        label = Show("{ Label: { text: 1200, fontSize: 40 }, Anchor: { top: -60 } }")->Get<Label>();
        Step();
        // From here on m_shown is always the drawing of m_list. DrawChanged relies on that and
        // restores it at its end, so the two must be replaced together.
        m_shown = Bitmap(kWidth, kHeight);
        m_list = Painted();
        Rasterise(m_list, m_shown);
    }

    /// Draws the present screen again where it changed from the last one, and tells how many pixels that drew.
    /// Fails where a pixel differs from a drawing of the whole.
    int DrawChanged(std::string_view change) {
        Step();
        const DrawList list = Painted();
        const std::vector<PixelArea> areas = ChangedAreas(m_list, list, kWidth, kHeight);
        Rasterise(list, m_shown, areas);
        Bitmap whole(kWidth, kHeight);
        Rasterise(list, whole);
        int differing = 0;
        for (std::size_t at = 0; at < whole.pixels.size(); ++at) differing += whole.pixels[at] != m_shown.pixels[at];
        EXPECT_EQ(differing, 0) << change;

        int drawn = 0;
        for (std::size_t one = 0; one < areas.size(); ++one) {
            const PixelArea& area = areas[one];
            drawn += (area.right - area.left) * (area.bottom - area.top);
            // Areas are half-open, so two that share an edge, such as columns 0 to 10 and 10 to
            // 20, do not overlap. Being apart, they also make the sum in drawn a true count of
            // pixels.
            for (std::size_t other = 0; other < one; ++other) {
                const PixelArea& earlier = areas[other];
                const bool overlap = area.left < earlier.right && earlier.left < area.right &&
                                     area.top < earlier.bottom && earlier.top < area.bottom;
                EXPECT_FALSE(overlap) << change;
            }
        }
        m_list = list;
        return drawn;
    }

    Ref<SceneObject> ball;
    Ref<SceneObject> turned;
    Ref<Label> label;

private:
    DrawList m_list;
    Bitmap m_shown;
};

TEST_F(Damage, WhatChangesIsDrawnAgainAloneAndComesOutAsAWholeDrawingWould) {
    const int frame = kWidth * kHeight;
    // The changes build on each other: the ball that goes at the end is the one moved at the
    // start, and the new sprite stays. Each may redraw less than a fifth of the frame, that is
    // under 103,680 of its 518,400 pixels.
    const std::pair<std::string_view, std::function<void()>> changes[] = {
        {"a ball moves over the soft edge", [&] { ball->SetLocalPosition(200, 20); }},
        {"a button turns", [&] { turned->SetLocalRotation(33); }},
        {"a sprite comes in between", [&] { Show("{ Sprite: { sprite: balls/ball_0, size: 40 } }"); }},
        {"the text changes", [&] { label->SetText("1250"); }},
        {"the ball goes", [&] { ball->SetActive(false); }},
    };
    for (const auto& [change, make] : changes) {
        make();
        EXPECT_LT(DrawChanged(change), frame / 5) << change;
    }
    // The scene was not touched since the last call, so the two lists must match and give no area
    // at all.
    EXPECT_EQ(DrawChanged("nothing"), 0);
}

TEST_F(Damage, AnotherBackgroundOrSizeDrawsTheWhole) {
    DrawList list = Painted();
    // The background shows wherever nothing covers it, so a new one makes the whole frame a single
    // area, even though the shapes are the same. An empty list as the earlier one does so too.
    list.background = kWhite;
    const std::vector<PixelArea> whole{{0, 0, kWidth, kHeight}};
    EXPECT_EQ(ChangedAreas(Painted(), list, kWidth, kHeight), whole);
    EXPECT_EQ(ChangedAreas(DrawList(), Painted(), kWidth, kHeight), whole);
    EXPECT_TRUE(ChangedAreas(Painted(), Painted(), 0, kHeight).empty());
}

}  // namespace
}  // namespace zq::test
