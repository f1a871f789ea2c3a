/*
 * Runs the real game under test control: it boots the engine, waits for screens, taps controls and
 * checks what is shown. Boot fills the optional driver on which the waiting and looking methods
 * depend, so one of Boot or Launch comes first. StartRun forks a second process for a run that
 * must happen on the same data folder beforehand. A wait that fails goes through Fail, which
 * throws with a listing of the screen.
 */
#include "harness/GameTest.h"

#include <cstdlib>

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/scene/Calendar.h"
#include "engine/scene/Screen.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/widgets/Widget.h"
#include "support/Process.h"

namespace zq::test {

// The data path is derived from folder, which is why folder is declared ahead of options in the
// class: members are initialised in order of declaration.
GameTest::GameTest() : options{.dataFolder = folder / "data", .seed = 1, .now = DateTime(2027, 1, 4, 12)} {
    if (!std::getenv("ZQ_VERBOSE")) Log::SetPrintedLevel(Log::Level::Error);
}

void GameTest::TearDown() {
    // The driver goes first, so that errors logged while the game shuts down still count.
    game.reset();
    EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

drive::Driver& GameTest::Boot() {
    static bool hasBooted = false;
    // The flag is set before the engine starts, so a boot that throws cannot be repeated either. A
    // forked child has its own copy, and booting there leaves the parent free to boot.
    if (std::exchange(hasBooted, true)) throw std::logic_error("a process boots once; run game tests through CTest");
    game.emplace(options);
    // Local time then equals UTC, whatever zone the machine is in.
    Calendar::SetUtcOffset(0);
    return *game;
}

void GameTest::Launch() {
    (game ? *game : Boot()).Launch();
}

std::function<void()> GameTest::StartRun(const std::function<void()>& run) {
    if (game) throw std::logic_error("another run begins before this one boots");
    // Text still buffered at the fork would be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        try {
            // An exception must not leave this block, or the child would carry on as a second test
            // runner. It becomes a recorded failure and so reaches the exit code.
            run();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        // The child never returns to the test framework, so its log check has to be called by
        // hand. Being qualified, the call bypasses overrides in derived classes.
        GameTest::TearDown();
        std::fflush(nullptr);
        // Without destructors: the folder and any server belong to the parent.
        _exit(HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
    }
    // The child is awaited when the caller invokes this, for at most 300 s. Any exit code but zero
    // is thrown in the parent.
    return [child] {
        if (AwaitChild(child, 300s, "the other run") != 0) throw std::runtime_error("the other run failed");
    };
}

void GameTest::Await(const std::function<bool()>& condition, std::string_view what, double limitSeconds) {
    if (!game->WaitUntil(condition, limitSeconds)) Fail(fmt::format("waited in vain for {}", what));
}

void GameTest::AwaitScene(std::string_view scene) {
    Await([&] { return Look().scene == scene; }, scene);
}

void GameTest::AwaitPopup(std::string_view type) {
    constexpr double kLongestOpening = 0.3;
    const auto isTopmost = [&] {
        const std::vector<std::string> popups = Look().popups;
        return !popups.empty() && popups.back() == type;
    };
    Await(isTopmost, type);
    // A popup is listed as topmost while it may still be opening, so a tap sent at once could miss
    // its controls.
    game->Wait(kLongestOpening);
}

void GameTest::AwaitNoPopup(std::string_view type) {
    Await([&] { return !Look().HasPopup(type); }, fmt::format("{} to close", type));
}

void GameTest::Tap(std::string_view target) {
    Await([&] { return Look().FindControl(target) != nullptr; }, target);
    game->Tap(target);
}

std::string GameTest::TextOf(std::string_view pathEnd) const {
    // The view is kept in a local because the label found is a pointer into it.
    const drive::View view = Look();
    if (const auto* label = view.FindLabel(pathEnd)) return label->text;
    Fail(fmt::format("no label {} is shown", pathEnd));
}

void GameTest::ExpectEveryLabelFits() const {
    for (const auto& label : Look().labels) EXPECT_TRUE(label.fits) << label.path << ": " << label.text;
}

void GameTest::ExpectEveryControlReachable(std::string_view popup, std::optional<Rect> cover) const {
    Ref<Behaviour> top;
    for (const Ref<Behaviour>& behaviour : SceneObject::FindAll<Behaviour>()) {
        // With several live popups of the type, the last one found wins.
        if (behaviour->IsLive() && behaviour->TypeName() == popup) top = behaviour;
    }
    ASSERT_TRUE(top) << popup << " is not open";
    // A bare control, such as a shadow or a card, only keeps taps from what lies below.
    const auto answers = [](Control& control) {
        return !control.Calls().empty() || dynamic_cast<TextField*>(&control) || dynamic_cast<ScrollView*>(&control) ||
               dynamic_cast<Slider*>(&control);
    };
    // A shadow that answers a tap beside the popup is reached wherever nothing lies on it.
    const Rect screen{Vec2(0), Screen::Size()};
    // Joining with the screen leaves an area unchanged just when it already covers the whole
    // screen.
    const auto isShadow = [&](const Rect& area) { return area.Joined(screen) == area; };
    int checked = 0;
    for (const Ref<Control>& control : top->Object().GetAllBelow<Control>()) {
        if (!control->IsLive() || !answers(*control)) continue;
        const Rect area = control->ScreenArea();
        // A row scrolled out of its list is not there to be tapped.
        const Ref<Widget> widget = control->Get<Widget>();
        if (isShadow(area) || (widget && !widget->IsShownAt(area.Centre()))) continue;
        // Counting comes after the skips, so a popup whose controls were all passed over fails at
        // the end instead of passing unexamined.
        ++checked;
        const std::string path = control->Object().Path();
        // A list takes the taps that miss its rows.
        const Ref<Control> reached = PointerRouter::ControlAt(area.Centre());
        // What the tap reaches may be the control itself or something within it, such as a row in
        // the middle of a list.
        EXPECT_TRUE(reached && reached->Object().IsInside(control->Object()))
            << popup << ": " << path << " lies under " << (reached ? reached->Object().Path() : "nothing");
        if (cover) EXPECT_FALSE(area.Overlaps(*cover)) << popup << ": " << path << " is covered";
    }
    EXPECT_GT(checked, 0) << popup << " has no control";
}

void GameTest::Fail(std::string_view what) const {
    const drive::View view = Look();
    std::string screen = fmt::format("{}\nscene: {}\npopups: {}", what, view.scene, fmt::join(view.popups, ", "));
    for (const auto& label : view.labels) screen += fmt::format("\nlabel {}: {}", label.path, label.text);
    for (const auto& control : view.controls)
        screen += fmt::format("\ncontrol {}: {}", control.path, fmt::join(control.calls, ", "));
    throw std::runtime_error(screen);
}

}  // namespace zq::test
