/*
 * Drives a real window on a virtual X display with real mouse and key events, and checks what
 * reaches the UI and what is drawn. Input goes out through a separate tool and arrives some time
 * later, so the helpers keep running frames until the expected state shows up or a deadline
 * passes. The drawing tests compare a capture of the window with a fresh drawing of the same
 * scene, and check that a window still draws when OpenGL cannot be used. The display has to exist
 * before its window and outlive it.
 */
#include "device/window/Window.h"

#include <chrono>

#include <SDL.h>
#include <fmt/core.h>

#include "DeviceTest.h"
#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "device/Phone.h"
#include "engine/graphics/Bitmap.h"
#include "engine/graphics/Rasteriser.h"
#include "engine/scene/Input.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Painter.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "support/VirtualDisplay.h"

namespace zq::device {
namespace {

using namespace testing;

// The parts do not overlap, so each click has one target: the corner covers 328 to 352 by 608 to
// 632, the field lies between 360 and 440 in height, and the list between -200 and 200. Its rows
// are 4000 high behind a clip of 400, which leaves plenty to scroll.
constexpr const char* kScreen = R"(
UiRoot: {}
children:
  - { name: Corner, at: [340, 620], Widget: { size: [24, 24] }, Control: {} }
  - name: Field
    at: [0, 400]
    Widget: { size: [400, 80] }
    TextField: { label: Text }
    children: [{ name: Text, Label: { size: [400, 80], maxLines: 1 } }]
  - name: List
    Panel: { clip: [400, 400] }
    ScrollView: {}
    children: [{ name: Rows, at: [0, 200], Widget: { size: [400, 4000], pivot: top } }]
)";

/// A real window on an X server of its own, worked by real events.
class WindowTest : public test::DeviceTest {
protected:
    static void Xdotool(const std::string& commands) {
        // The words go to the tool directly and not through a shell, so ^Probe$ and %1 need no
        // quoting, but no argument may contain a space.
        test::Process tool(Split("xdotool " + commands, " "));
        ASSERT_EQ(tool.Finish(), 0) << tool.Errors();
    }

    // Puts the window at 0,0 so that its pixels are also those of the display, which MoveTo relies
    // on, and gives it the focus so that keys reach it. The wait is needed because the new size
    // arrives as an event.
    void Resize(int width, int height) {
        Xdotool(
            fmt::format("search --name ^Probe$ windowmove %1 0 0 windowsize %1 {} {} windowfocus %1", width, height));
        m_size = Vec2(width, height);
        m_scale = std::min(m_size.x / Screen::Width(), m_size.y / Screen::Height());
        ASSERT_TRUE(RunUntil([&] { return std::abs(Screen::PixelScale() - m_scale) < 0.005F; }));
    }

    /// A point in UI units from the centre of the screen.
    void MoveTo(float x, float y) {
        // UI heights grow upwards and window pixels grow downwards, hence the minus sign.
        const Vec2 pixel = m_size / 2.0F + Vec2(x, -y) * m_scale;
        Xdotool(fmt::format("mousemove {} {}", FloorToInt(pixel.x), FloorToInt(pixel.y)));
        const Vec2 expected = Vec2(x, y) + Screen::Size() / 2.0F;
        // Pointer positions count from the lower left corner, hence the added half screen.
        // Flooring can shift the point by almost one pixel in each direction, about 1.4 in all, so
        // two pixels, turned into UI units, are allowed.
        ASSERT_TRUE(RunUntil([&] { return Length(Input::PointerPosition() - expected) < 2 / m_scale; }));
    }

    bool RunUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The condition is tested after every single step, so a state that lasts for one frame,
        // such as a released key, is not missed.
        while (std::chrono::steady_clock::now() < deadline) {
            window.TakeEvents(0.002);
            Step();
            window.Draw();
            if (condition()) return true;
        }
        return false;
    }

    // Members are destroyed in reverse order, so the window closes before its display goes away.
    test::VirtualDisplay display;
    Window window{"Probe", nullptr};
    Ref<SceneObject> screen = Spawn(kScreen);

private:
    Vec2 m_size{0};
    float m_scale = 1;
};

TEST_F(WindowTest, TakesClicksDragsWheelTypingAndEscapeAtAnySize) {
    const Ref<Control> corner = screen->Child("Corner")->Get<Control>();
    const Ref<TextField> field = screen->GetBelow<TextField>();
    const Ref<ScrollView> list = screen->GetBelow<ScrollView>();
    // The clip offset falls as the list scrolls down; the sign is turned so that the distance
    // comes out positive.
    const auto scrolled = [&] { return -list->Get<Panel>()->ClipOffset().y; };
    bool isClicked = false;
    corner->onClick.Add(corner, [&] { isClicked = true; });

    // In the screen's own shape, wider, and narrower.
    for (const auto& [width, height] : {std::pair(360, 640), {1400, 800}, {300, 960}}) {
        SCOPED_TRACE(width);
        Resize(width, height);

        MoveTo(340, 620);
        Xdotool("click 1");
        EXPECT_TRUE(RunUntil([&] { return std::exchange(isClicked, false); }));

        list->ResetPosition();
        MoveTo(0, -150);
        // Button 5 is one notch of the wheel downwards in X.
        Xdotool("click 5");
        EXPECT_TRUE(RunUntil([&] { return scrolled() > 20; }));

        list->ResetPosition();
        Xdotool("mousedown 1");
        // The button went down at -150, where the wheel test left the pointer, so the drag covers
        // 300 units. The list may lag by less than 60 but must not run more than 10 ahead.
        for (const float y : {-100.0F, 150.0F}) MoveTo(0, y);
        EXPECT_TRUE(RunUntil([&] { return scrolled() > 240; }));
        EXPECT_LT(scrolled(), 310);
        Xdotool("mouseup 1");

        field->SetText("");
        MoveTo(0, 400);
        Xdotool("click 1");
        // The keys are sent only once the field has the focus; sent earlier, they could miss it.
        ASSERT_TRUE(RunUntil([&] { return TextField::Focused() == field; }));
        Xdotool("key H i x BackSpace exclam");
        EXPECT_TRUE(RunUntil([&] { return field->Text() == "Hi!"; })) << field->Text();
        SDL_SetClipboardText(" 안녕");
        Xdotool("key ctrl+v");
        EXPECT_TRUE(RunUntil([&] { return field->Text() == "Hi! 안녕"; })) << field->Text();

        field->SetFocused(false);
        Xdotool("key Escape");
        EXPECT_TRUE(RunUntil([] { return Input::KeyReleased(Key::Back); }));
    }
}

TEST_F(WindowTest, TellsThePhoneTheGamesScreenInPixels) {
    struct Case {
        int width, height;
        int screenWidth, screenHeight;
    };
    const Phone& phone = Phone::Current();
    // The game's screen keeps its shape inside the window.
    for (const Case& size : {Case{360, 640, 360, 640}, {1400, 800, 450, 800}}) {
        Resize(size.width, size.height);
        EXPECT_TRUE(RunUntil([&] { return phone.screenWidthPixels == size.screenWidth; })) << phone.screenWidthPixels;
        EXPECT_EQ(phone.screenHeightPixels, size.screenHeight);
    }
}

TEST_F(WindowTest, FitsTheDesktopAndPausesOnlyWhenMinimised) {
    window.Draw();
    EXPECT_THAT(Screen::PixelScale() * Screen::Height(), AllOf(Gt(850), Lt(1000)));

    // These come from a window manager, and there is none.
    const auto isAwayAfter = [&](SDL_WindowEventID change) {
        SDL_Event event{.window = {.type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(change)}};
        // Takes what is already waiting, so that the answer depends on the pushed event and not on
        // older ones.
        window.TakeEvents(0);
        SDL_PushEvent(&event);
        window.TakeEvents(1);
        return Application::IsAway(Application::Absence::Minimised);
    };
    // The three calls build on each other: the last one starts minimised and shows that restoring
    // ends the absence.
    EXPECT_FALSE(isAwayAfter(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(isAwayAfter(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_FALSE(isAwayAfter(SDL_WINDOWEVENT_RESTORED));
}

/// What the X server shows of the window, next to the software drawing of the whole list.
class SoftwareWindow : public test::DeviceTest {
protected:
    /// How many of the window's pixels differ from a drawing of the whole list of this frame, laid in its margins.
    int Differing() {
        // Painted from the scene as it stands after the last step, so it shows the same frame as
        // the window, but with nothing kept from earlier frames.
        DrawList list;
        PaintScene(list);
        const test::TemporaryFolder folder;
        test::Process capture(
            {"sh", "-c", "import -window \"$(xdotool search --name '^Probe$')\" " + (folder / "shot.png").string()});
        EXPECT_EQ(capture.Finish(), 0) << capture.Errors();
        const std::optional<Bitmap> shown = Bitmap::Decode(ReadFile(folder / "shot.png").value_or(""));
        // An absent or unreadable capture gives -1, which is never taken for a match because the
        // test expects 0.
        if (!shown) return -1;

        // As the renderer lays the screen into the window.
        const Vec2 window(shown->width, shown->height);
        const Vec2 size = Round(Screen::Size() * std::min(window.x / Screen::Width(), window.y / Screen::Height()));
        // In a window of 900 by 800 the screen takes 450 by 800, so the corner lies at 225, 0.
        const Vec2 corner = Floor((window - size) / 2.0F);
        Bitmap whole(static_cast<int>(size.x), static_cast<int>(size.y));
        Rasterise(list, whole);
        // Beside the screen lies the margin's colour.
        Bitmap expected(shown->width, shown->height, 0xFF07081A);
        for (int y = 0; y < whole.height; ++y)
            std::copy_n(whole.Row(y), whole.width,
                        expected.Row(y + static_cast<int>(corner.y)) + static_cast<int>(corner.x));
        int differing = 0;
        // The mask leaves out the top byte, the alpha, which may differ in a capture without a
        // change in colour.
        for (std::size_t at = 0; at < expected.pixels.size(); ++at)
            differing += ((shown->pixels[at] ^ expected.pixels[at]) & 0xFFFFFF) != 0;
        return differing;
    }

    static Vec2 Round(Vec2 point) { return {std::round(point.x), std::round(point.y)}; }
    static Vec2 Floor(Vec2 point) { return {std::floor(point.x), std::floor(point.y)}; }
};

TEST_F(SoftwareWindow, ShowsWhatADrawingOfTheWholeWouldFrameAfterFrame) {
    const test::VirtualDisplay display;
    // SDL reads this when the renderer is made, so it must be set before the window.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    Window window("Probe", nullptr);
    const Ref<SceneObject> screen = Spawn(R"(
UiRoot: {}
children:
  - { name: Back, Sprite: { sprite: ui/button_mint, size: [700, 1200], color: "#8090ff" } }
  - { name: Ball, Sprite: { sprite: balls/ball_20, size: 80 } }
  - { name: Text, at: [0, 400], Label: { text: "0", fontSize: 60 } }
)");
    const Ref<SceneObject> ball = screen->Child("Ball");
    const Ref<Label> text = screen->Child("Text")->Get<Label>();
    // Wider than the screen, so that it has margins on both sides.
    test::Process resize({"xdotool", "search", "--sync", "--name", "^Probe$", "windowsize", "%1", "900", "800"});
    ASSERT_EQ(resize.Finish(), 0) << resize.Errors();
    window.TakeEvents(0.5);
    // Long enough for the still layers underneath to be kept, and then for the kept picture to be given up and taken
    // again once they change.
    for (int frame = 1; frame <= 60; ++frame) {
        ball->SetLocalPosition(frame * 7.3F - 200, frame * 11.1F - 300);
        text->SetText(std::to_string(frame * 37));
        // The back is still until frame 30 and turns once. Frames 30 and 31 are both compared, the
        // change itself and the picture right after it.
        if (frame == 30) screen->Child("Back")->SetLocalRotation(3);
        Step();
        window.Draw();
        if (frame % 15 == 0 || frame == 31) EXPECT_EQ(Differing(), 0) << frame;
    }
}

class BrokenOpenGl : public test::DeviceTest {};

TEST_F(BrokenOpenGl, FallsBackToDrawingInSoftware) {
    const test::VirtualDisplay display;
    // The driver that the X server offers cannot load, and the server refuses the context that is asked instead.
    setenv("LIBGL_DRIVERS_PATH", "/nonexistent", 1);
    // The environment belongs to the whole process, so a driver that an earlier test chose would
    // otherwise still apply and OpenGL would not be tried.
    unsetenv("SDL_RENDER_DRIVER");
    Window window("Probe", nullptr);
    Spawn(kScreen);
    const std::int64_t before = Renderer::FramesDrawn();
    window.Draw();
    // The first Draw must already count as a drawn frame, so the fallback may not cost one.
    EXPECT_EQ(Renderer::FramesDrawn(), before + 1);
}

}  // namespace
}  // namespace zq::device
