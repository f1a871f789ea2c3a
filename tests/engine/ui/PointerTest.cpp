/*
 * Drives buttons, toggles and a slider with simulated pointer input and checks which events they
 * report. Down, Move, Up and Tap send the input, handlers made by Noting add words to a journal,
 * and Heard returns that journal and empties it. The tests therefore compare whole sequences, and
 * an extra event fails them as well as an absent one.
 */
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/UiTest.h"

namespace zq::test {
namespace {

class Pointer : public UiTest {
protected:
    /// A button of 100 x 100 that notes its events, each after its name.
    Ref<Button> Noting(const std::string& name, const std::string& keys = "at: [0, 0]", Ref<SceneObject> parent = {}) {
        const Ref<Button> button =
            Spawn("{ Widget: { size: 100 }, Button: {}, " + keys + " }", parent ? parent : screen)->Get<Button>();
        const auto note = [&](HandlerList& list, const char* event) {
            // The entry is copied into the handler, but the journal belongs to the fixture, so the
            // events of all buttons form one sequence in the order they happen.
            list.Add(button, [this, entry = name + "." + event] { journal += (journal.empty() ? "" : " ") + entry; });
        };
        note(button->onPress, "press");
        note(button->onRelease, "release");
        note(button->onClick, "click");
        note(button->onCancel, "cancel");
        return button;
    }

    std::string Heard() { return std::exchange(journal, {}); }

    std::string journal;
};

TEST_F(Pointer, AClickNeedsThePressAndTheReleaseOnOneButton) {
    Noting("a");
    Noting("b", "at: [200, 0]");
    Tap({49, 49});
    EXPECT_EQ(Heard(), "a.press a.release a.click");

    Down({0, 0});
    Move({200, 0});
    Up();
    // Button b gets nothing although the pointer is let go over it, since the press belongs to a.
    EXPECT_EQ(Heard(), "a.press a.release");

    // The button reaches from -50 to 50, so this press just misses it, and sliding on afterwards
    // doesn't count as a press.
    Down({51, 0});
    Move({0, 0});
    Up();
    EXPECT_EQ(Heard(), "");
}

TEST_F(Pointer, ThePressGoesToWhatIsDrawnLastAndCanBeSeen) {
    const Ref<Button> layered = Noting("layered", "Panel: { depth: 5 }");
    Noting("first");
    const Ref<Button> second = Noting("second");
    Noting("clipped", "at: [0, 0]", Show("{ Panel: { depth: 9, clip: 10, clipOffset: [30, 0] } }"));
    Noting("faded", "at: [0, 0]", Show("{ Panel: { depth: 9, alpha: 0 } }"));

    const auto pressed = [&](Vec2 point) {
        Tap(point);
        const std::string heard = Heard();
        // An empty journal gives an empty name: find returns npos, and substr then takes the whole
        // empty string.
        return heard.substr(0, heard.find('.'));
    };
    EXPECT_EQ(pressed({30, 0}), "clipped");
    // The two panels at depth 9 are passed over here, one because the point lies outside its clip
    // and the other because its alpha is 0.
    EXPECT_EQ(pressed({0, 0}), "layered");
    layered->Object().SetActive(false);
    EXPECT_EQ(pressed({0, 0}), "second");
    second->SetEnabled(false);
    EXPECT_EQ(pressed({0, 0}), "first");
    // Unlike a transparent panel, a control whose own widget has alpha 0 still catches the press
    // and hides the buttons beneath.
    Show("{ Widget: { size: 2000, alpha: 0 }, Control: {} }");
    EXPECT_EQ(pressed({0, 0}), "");
}

TEST_F(Pointer, AnInterruptedPressIsCancelledAndTheButtonRisesAgain) {
    const std::function<void(Button&)> interruptions[] = {
        [](Button& button) { button.Object().SetActive(false); },
        [](Button& button) { button.SetEnabled(false); },
        [](Button&) { Input::Post({InputEvent::Kind::PointerCancel}); },
        [this](Button&) { Show("{ Panel: { depth: 10 }, Widget: { size: 2000 }, Control: {} }"); },
    };
    const Ref<SceneObject> original = Template(R"(
        Widget: { size: 100 }
        Button: { face: Face }
        children: [{ name: Face }])");
    for (const auto& interrupt : interruptions) {
        const Ref<Button> button = original->Instantiate(screen)->Get<Button>();
        button->onCancel.Add(button, [this] { journal += "cancel"; });
        button->onRelease.Add(button, [this] { journal += "release"; });
        Down({0, 0});
        EXPECT_LT(button->Object().Child(0)->LocalPosition().y, 0);
        interrupt(*button);
        Step();
        // The pointer is let go only after the interruption, so this must add neither a release
        // nor a second cancel.
        Up();
        EXPECT_EQ(Heard(), "cancel");
        EXPECT_EQ(button->Object().Child(0)->LocalPosition().y, 0);
        button->Object().Destroy();
    }
}

TEST_F(Pointer, AHandlerMayDestroyItsButtonOrFail) {
    const Ref<Button> doomedByPress = Noting("a");
    // Runs after the handler from Noting, which is why the press is still noted. The destroyed
    // button then hears neither release nor cancel.
    doomedByPress->onPress.Add(doomedByPress, [&] { doomedByPress->Object().Destroy(); });
    Tap({0, 0});
    EXPECT_EQ(Heard(), "a.press");

    const Ref<Button> doomedByClick = Noting("b");
    // The exception is logged and the next handler still runs; otherwise the button would survive
    // and the second tap would be heard.
    doomedByClick->onClick.Add(doomedByClick, [] { throw std::runtime_error("broken handler"); });
    doomedByClick->onClick.Add(doomedByClick, [&] {
        doomedByClick->onClick.Clear();
        doomedByClick->Object().Destroy();
    });
    Tap({0, 0});
    Tap({0, 0});
    EXPECT_EQ(Heard(), "b.press b.release b.click");
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("broken handler")));
}

TEST_F(Pointer, AButtonShowsEachOfItsStates) {
    using enum Button::State;
    const Ref<Button> button = Noting("a");
    const auto shows = [&](Button::State state) { return button->Get<Widget>()->Tint() == button->StateColor(state); };
    Move({0, 0});
    EXPECT_TRUE(shows(Hover));
    Down({0, 0});
    EXPECT_TRUE(shows(Pressed));
    Move({300, 0});
    // The pointer is still held down here, yet away from the button it looks normal.
    EXPECT_TRUE(shows(Normal));
    Move({0, 0});
    Up();
    Send({InputEvent::Kind::PointerLeave});
    EXPECT_TRUE(shows(Normal));
    button->SetEnabled(false);
    EXPECT_TRUE(shows(Disabled));
}

TEST_F(Pointer, ASwitchFlipsAndOneTabOfAGroupStaysOn) {
    const auto toggles = Show(R"(
        children:
          - { at: [-200, 0], Widget: { size: 100 }, Toggle: { group: 1, value: true } }
          - { at: [0, 0], Widget: { size: 100 }, Toggle: { group: 1 } }
          - { at: [200, 0], Widget: { size: 100 }, Toggle: { on: [Mark] }, children: [{ name: Mark }] })")
                             ->GetAllBelow<Toggle>();
    const auto afterTapAt = [&](float x) {
        Tap({x, 0});
        std::string states;
        for (const Ref<Toggle>& toggle : toggles) states += toggle->IsOn() ? '1' : '0';
        EXPECT_EQ(toggles[2]->Object().Child(0)->IsActive(), toggles[2]->IsOn());
        return states;
    };
    // Tapping the tab that is already on changes nothing, while the third toggle has no group and
    // flips freely both ways.
    EXPECT_EQ(afterTapAt(0), "010");
    EXPECT_EQ(afterTapAt(0), "010");
    EXPECT_EQ(afterTapAt(200), "011");
    EXPECT_EQ(afterTapAt(200), "010");
}

TEST_F(Pointer, ASliderSnapsToItsStepsAndReportsEachChangeOnce) {
    const Ref<ProgressBar> bar = Show(R"(
        Widget: { size: [400, 60] }
        Slider: {}
        ProgressBar: { steps: 5, thumb: Thumb }
        children: [{ name: Thumb }])")
                                     ->Get<ProgressBar>();
    std::vector<float> values;
    bar->onChange.Add(bar, [&] { values.push_back(bar->Fraction()); });
    Down({-90, 0});
    for (const float x : {-110.0F, 20.0F, 350.0F}) Move({x, 300});
    Up();
    // Five steps allow the fractions 0, 0.25, 0.5, 0.75 and 1. On a bar of 400, -90 is 110 / 400 =
    // 0.275 and snaps to 0.25; -110 snaps there too and isn't reported. 20 gives 0.55, hence 0.5,
    // and 350 is held at 1. The drag goes on although y = 300 is off the bar.
    EXPECT_THAT(values, testing::ElementsAre(0.25F, 0.5F, 1));
    EXPECT_EQ(bar->Object().Child(0)->LocalPosition().x, 200);
}

}  // namespace
}  // namespace zq::test
