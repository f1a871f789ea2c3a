/*
 * Checks what the scene looks like once drawn, by setting up a few plain sprites, panels and
 * pictures and reading single points of the captured screen. Points count from the centre of the
 * screen with y upwards, and colours are rounded to one digit a channel, so that small rounding
 * differences do not matter. Each lookup captures the screen anew and so sees changes made just
 * before it.
 */
#include <fmt/core.h>

#include "base/Codecs.h"
#include "engine/graphics/Bitmap.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/widgets/Picture.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/UiTest.h"

namespace zq::test {
namespace {

class Drawing : public UiTest {
protected:
    void SetUp() override { camera = Spawn("{ Camera: { background: '#000000' } }")->Get<Camera>(); }

    /// A square of 100 x 100.
    Ref<Sprite> Square(const std::string& fields, Ref<SceneObject> parent = {}) const {
        return Spawn("{ Sprite: { sprite: ui/white, size: 100, " + fields + " } }", parent ? parent : screen)
            ->Get<Sprite>();
    }

    /// Red, green and blue at a point, each as the nearest of the digits 0 to 4.
    static std::string ColorAt(int x, int y) {
        // Rows run from the top, hence the minus before y. A channel of 255 gives (255 + 32) / 64
        // = 4, one of 128 gives 2 and one of 64 gives 1. The point must lie on the screen, as
        // nothing checks it.
        const Pixel pixel = CaptureScreen()->Pixels()->Row(Screen::Height() / 2 - y)[Screen::Width() / 2 + x];
        const auto digit = [pixel](int shift) { return ((pixel >> shift & 0xFF) + 32) / 64; };
        return fmt::format("{}{}{}", digit(16), digit(8), digit(0));
    }

    Ref<Camera> camera;
};

TEST_F(Drawing, LayersComeBeforeDepthsAndDepthsBeforeTreeOrder) {
    // The red square wins despite its own depth of -9, because its panel's depth comes first.
    // Without it green shows, through its parent's depth of 2, and then blue, which was added
    // after the white square of equal depth.
    const Ref<Sprite> layered = Square("color: '#ff0000', depth: -9", Show("{ Panel: { depth: 1 } }"));
    const Ref<Sprite> deep = Square("color: '#00ff00'", Show("{ Widget: { depth: 2 } }"));
    Square("color: '#ffffff', depth: 1");
    Square("color: '#0000ff', depth: 1");
    EXPECT_EQ(ColorAt(0, 0), "400");
    layered->SetEnabled(false);
    EXPECT_EQ(ColorAt(0, 0), "040");
    deep->Object().SetActive(false);
    EXPECT_EQ(ColorAt(0, 0), "004");
}

TEST_F(Drawing, AlphasMultiplyDownTheTreeAndLightAdds) {
    // Half of a half leaves a quarter of the red, about 64, which reads as 1; a single half would
    // read as 2. The additive square then brings red to 64 + 128 = 192, or 3, and green to 4.
    Square("color: '#ff0000', alpha: 0.5", Show("{ Panel: { alpha: 0.5 } }"));
    EXPECT_EQ(ColorAt(0, 0), "100");
    Square("color: '#80ff00', additive: true");
    EXPECT_EQ(ColorAt(0, 0), "340");
}

TEST_F(Drawing, NestedPanelsClipATurnedSpriteAndASoftEdgeFades) {
    // The two clips meet in a box of 20 to each side and 40 up and down, and the turned square
    // reaches about 70 along both axes, so it is the clips that end it. At y = 30 the point is 10
    // inside an edge that is 20 soft, which leaves half.
    const Ref<SceneObject> outer = Show("{ Panel: { clip: [40, 400] } }");
    Square("alpha: 1", Spawn("{ Panel: { clip: [400, 80], softness: [0, 20] } }", outer))
        ->Object()
        .SetLocalRotation(45);
    EXPECT_EQ(ColorAt(18, 0), "444");
    EXPECT_EQ(ColorAt(22, 0), "000");
    EXPECT_EQ(ColorAt(0, 30), "222");
    EXPECT_EQ(ColorAt(0, 42), "000");
}

TEST_F(Drawing, AFillShowsItsShareInItsDirection) {
    // The quarters from the top right, clockwise.
    const std::pair<const char*, const char*> cases[] = {{"right, fill: 0.5", "0044"},      {"left, fill: 0.5", "4400"},
                                                         {"up, fill: 0.5", "0440"},         {"down, fill: 0.5", "4004"},
                                                         {"clockwise, fill: 0.75", "4440"}, {"right, fill: 0", "0000"}};
    // A fill grows towards its direction: to the right it starts with the left half. Clockwise it
    // starts at the top, so three quarters leave the top left one empty. Each sprite is switched
    // off at the end, or it would show through the gaps of the next.
    for (const auto& [fill, quarters] : cases) {
        const Ref<Sprite> sprite = Square(std::string("fillDirection: ") + fill);
        const std::string seen{ColorAt(25, 25)[0], ColorAt(25, -25)[0], ColorAt(-25, -25)[0], ColorAt(-25, 25)[0]};
        EXPECT_EQ(seen, quarters) << fill;
        sprite->SetEnabled(false);
    }
}

TEST_F(Drawing, ASlicedSpriteKeepsItsCornersAndAGreyOneLosesItsHue) {
    const Ref<Sprite> sprite = Show("{ Sprite: { sprite: ui/button_mint, size: [700, 600] } }")->Get<Sprite>();
    EXPECT_EQ(ColorAt(-349, 299), "000");
    // A corner that was stretched with the rest would leave this point empty too.
    EXPECT_NE(ColorAt(-325, 275), "000");

    sprite->SetGrey(true);
    const std::string grey = ColorAt(0, 0);
    // Grey means that all three digits equal the middle one. Black would pass that as well, so it
    // is ruled out next.
    EXPECT_EQ(grey, std::string(3, grey[1]));
    EXPECT_NE(grey, "000");

    sprite->SetSpriteName("no such sprite");
    EXPECT_TRUE(Painted().vertices.empty());
}

TEST_F(Drawing, APictureFromBytesIsUprightAndFollowsTheCamera) {
    Bitmap bitmap(1, 2);
    bitmap.pixels = {0xFFFF0000, 0xFF0000FF};
    const std::string png = bitmap.EncodePng();
    // Every prefix of the file must be refused, from the empty one to the one that lacks just the
    // last byte.
    for (std::size_t size = 0; size < png.size(); ++size) EXPECT_FALSE(Texture::FromBytes(png.substr(0, size))) << size;
    EXPECT_FALSE(Texture::FromBytes("<html>"));

    Show("{ Picture: { size: 100 } }")->Get<Picture>()->SetImage(Texture::FromBytes(png));
    EXPECT_EQ(ColorAt(0, 45), "400");
    EXPECT_EQ(ColorAt(0, -45), "004");

    camera->SetOrthographicSize(10);
    camera->Object().SetLocalPosition(1, 0);
    // Moving the camera one unit to the right shifts the picture 64 pixels to the left, where the
    // unmoved one would not reach. The larger view shrinks its half height from 50 to somewhere
    // between 22 and 28.
    EXPECT_EQ(ColorAt(-64, 22), "400");
    EXPECT_EQ(ColorAt(-64, 28), "000");
}

TEST_F(Drawing, AJpegIsOpaqueAndSurvivesBeingCutShort) {
    // 8 x 8, red.
    const std::string jpeg = *FromBase64(
        "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAMCAgMCAgMDAwMEAwMEBQgFBQQEBQoHBwYIDAoMDAsKCwsNDhIQDQ4RDgsLEBYQERMU"
        "FRUVDA8XGBYUGBIUFRT/2wBDAQMEBAUEBQkFBQkUDQsNFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQU"
        "FBQUFBQUFBT/wAARCAAIAAgDAREAAhEBAxEB/8QAFAABAAAAAAAAAAAAAAAAAAAACP/EABQQAQAAAAAAAAAAAAAAAAAAAAD/xAAV"
        "AQEBAAAAAAAAAAAAAAAAAAAHCf/EABQRAQAAAAAAAAAAAAAAAAAAAAD/2gAMAwEAAhEDEQA/ADoDFU3/2Q==");
    // What a cut file gives is left open here; the decoder just has to return.
    for (std::size_t size = 0; size < jpeg.size(); ++size) Texture::FromBytes(jpeg.substr(0, size));
    Square("color: '#0000ff'");
    Show("{ Picture: { size: 100 } }")->Get<Picture>()->SetImage(Texture::FromBytes(jpeg));
    EXPECT_EQ(ColorAt(0, 0), "400");
}

TEST_F(Drawing, OneAtlasIsOneBatchAndAStillScreenIsTheSameList) {
    for (const char* name : {"ball_0", "ball_20", "ball_43"})
        Show(fmt::format("{{ Sprite: {{ sprite: balls/{} }} }}", name));
    Show("{ Label: { text: still }, Anchor: { top: -10 }, Button: {} }");
    Step();
    const DrawList first = Painted();
    // One batch for the three balls, which share a texture, and one for the text of the label.
    EXPECT_EQ(first.batches.size(), 2);
    Step(3);
    EXPECT_TRUE(Painted() == first);
}

}  // namespace
}  // namespace zq::test
