/*
 * Tests the curtain that covers a scene change, by comparing rendered pictures over backdrops of
 * different colour. It checks each edition's animation, the time allowed for opening and closing,
 * and that the scene changes even when the animation can't be read.
 */
#include "engine/graphics/Bitmap.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Painter.h"
#include "engine/ui/widgets/Widget.h"
#include "frame/FrameTest.h"
#include "game/frame/STM.h"
#include "game/screens/anim/AF_SPRITE_ANI.h"

namespace zq::test {
namespace {

class Curtain : public FrameTest, public testing::WithParamInterface<std::pair<const char*, const char*>> {
protected:
    /// Whether the picture is the same over a white screen as over a black one.
    static bool HidesTheScreen(Widget& backdrop) {
        // If any pixel of the backdrop shows through, the white and black captures differ. Equal
        // pictures therefore mean full cover. The backdrop is left black.
        backdrop.SetTint(kWhite);
        const TexturePtr overWhite = CaptureScreen();
        backdrop.SetTint(kBlack);
        return CaptureScreen()->Pixels()->pixels == overWhite->Pixels()->pixels;
    }
};

TEST_P(Curtain, CoversATallScreenWithinHalfASecondAndOpensAsFast) {
    options.edition = GetParam().first;
    BootEmpty();
    Screen::SetHeight(1640);
    // At 4000 units the backdrop reaches past every edge of the tall screen, so a gap at the
    // border is noticed too.
    const Ref<Widget> backdrop = Build("{ Sprite: { sprite: ui/white, size: 4000 } }")->Get<Widget>();

    const Ref<SceneObject> opening = STM::I().PopupEyecatch(holder, false);
    EXPECT_TRUE(HidesTheScreen(*backdrop));
    game->Wait(0.5);
    // The handle turns false once the opened curtain has removed itself.
    EXPECT_FALSE(opening);

    const Ref<AF_SPRITE_ANI> player = STM::I().PopupEyecatch(holder, true, "CiScene")->GetBelow<AF_SPRITE_ANI>();
    EXPECT_EQ(player->m_mesh_name, GetParam().second);
    EXPECT_FALSE(HidesTheScreen(*backdrop));
    Await([&] { return player->m_isPause; }, "the closed curtain", 0.5);
    EXPECT_TRUE(HidesTheScreen(*backdrop));
    // The scene changes on the step after the curtain has closed, never while the old one is still
    // visible.
    game->Step();
    EXPECT_EQ(ActiveSceneName(), "CiScene");
}

INSTANTIATE_TEST_SUITE_P(Editions, Curtain,
                         testing::Values(std::pair("Pelvaro", "eyecatch"), std::pair("Quintal", "eyecatch_qt"),
                                         std::pair("Tessaline", "eyecatch_tess"), std::pair("Velloran", "eyecatch_vl"),
                                         std::pair("Orbelin", "eyecatch_ob")));

TEST_F(Curtain, WithADamagedAnimationItStillChangesTheScene) {
    BootEmpty();
    // The edition is left at its default here, so the damaged file has to be the one which that
    // edition plays.
    ReplaceResource("tirnel/eyecatch_qt.spb", "damaged");
    STM::I().PopupEyecatch(holder, true, "CiScene");
    EXPECT_THAT(errors.Take(), testing::Contains(testing::HasSubstr("curtain")));
    game->Step();
    EXPECT_EQ(ActiveSceneName(), "CiScene");
}

}  // namespace
}  // namespace zq::test
