#include "engine/graphics/Camera.h"
#include "engine/scene/Screen.h"
#include "engine/ui/widgets/Picture.h"
#include "game/screens/scenery/BGCollecter.h"
#include "screens/ScreensTest.h"

namespace zq::test {
namespace {

using Scenery = ScreensTest;

TEST_F(Scenery, ATallScreenShowsMoreBackgroundAndStillTakesAShot) {
    Boot();
    Screen::SetHeight(1440);
    PlayLongStage();
    EXPECT_FLOAT_EQ(Camera::Main()->OrthographicSize(), 5.625F);
    EXPECT_FLOAT_EQ(SceneObject::FindFirst<BGCollecter>()->Get<Picture>()->Height(), 1440);
    PlayTurn();
    EXPECT_EQ(HpAt(5, 2), 390);
}

}  // namespace
}  // namespace zq::test
