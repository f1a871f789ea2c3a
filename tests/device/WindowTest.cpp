#include "device/window/Window.h"

#include <chrono>

#include <SDL.h>
#include <fmt/core.h>

#include "DeviceTest.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "device/Phone.h"
#include "engine/scene/Input.h"
#include "engine/scene/Screen.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/widgets/Panel.h"
#include "support/VirtualDisplay.h"

namespace zq::device {
namespace {

using namespace testing;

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
        test::Process tool(Split("xdotool " + commands, " "));
        ASSERT_EQ(tool.Finish(), 0) << tool.Errors();
    }

    void Resize(int width, int height) {
        Xdotool(
            fmt::format("search --name ^Probe$ windowmove %1 0 0 windowsize %1 {} {} windowfocus %1", width, height));
        m_size = Vec2(width, height);
        m_scale = std::min(m_size.x / Screen::Width(), m_size.y / Screen::Height());
        ASSERT_TRUE(RunUntil([&] { return std::abs(Screen::PixelScale() - m_scale) < 0.005F; }));
    }

    /// A point in UI units from the centre of the screen.
    void MoveTo(float x, float y) {
        const Vec2 pixel = m_size / 2.0F + Vec2(x, -y) * m_scale;
        Xdotool(fmt::format("mousemove {} {}", FloorToInt(pixel.x), FloorToInt(pixel.y)));
        const Vec2 expected = Vec2(x, y) + Screen::Size() / 2.0F;
        ASSERT_TRUE(RunUntil([&] { return Length(Input::PointerPosition() - expected) < 2 / m_scale; }));
    }

    bool RunUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            window.TakeEvents(0.002);
            Step();
            window.Draw();
            if (condition()) return true;
        }
        return false;
    }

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
        Xdotool("click 5");
        EXPECT_TRUE(RunUntil([&] { return scrolled() > 20; }));

        list->ResetPosition();
        Xdotool("mousedown 1");
        for (const float y : {-100.0F, 150.0F}) MoveTo(0, y);
        EXPECT_TRUE(RunUntil([&] { return scrolled() > 240; }));
        EXPECT_LT(scrolled(), 310);
        Xdotool("mouseup 1");

        field->SetText("");
        MoveTo(0, 400);
        Xdotool("click 1");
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
        window.TakeEvents(0);
        SDL_PushEvent(&event);
        window.TakeEvents(1);
        return Application::IsAway(Application::Absence::Minimised);
    };
    EXPECT_FALSE(isAwayAfter(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(isAwayAfter(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_FALSE(isAwayAfter(SDL_WINDOWEVENT_RESTORED));
}

}  // namespace
}  // namespace zq::device
