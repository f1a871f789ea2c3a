/*
 * Checks the device services that come between the game and the desktop: pausing, links, sheets
 * and movies. A witness in the scene writes down the focus, pause and back key events that reach
 * the game, and the tests compare that record with what they did. Sheet callbacks write into the
 * same record, which makes the order of callbacks and events visible.
 */
#include "DeviceTest.h"
#include "device/services/Dialogs.h"
#include "device/services/Links.h"
#include "device/services/Movie.h"
#include "device/services/Sheet.h"
#include "engine/scene/Input.h"
#include "engine/scene/Time.h"

namespace zq::device {
namespace {

using namespace testing;
using Absence = Application::Absence;

class Witness : public Behaviour {
public:
    std::vector<std::string> heard;

private:
    void OnApplicationFocus(bool hasFocus) override { heard.emplace_back(hasFocus ? "focus" : "no focus"); }
    void OnApplicationPause(bool isPaused) override { heard.emplace_back(isPaused ? "pause" : "resume"); }
    void OnFrame() override {
        if (Input::KeyReleased(Key::Back)) heard.emplace_back("back");
    }
};

class ServicesTest : public test::DeviceTest {
protected:
    // Empties the record as it returns it, so each check sees just what happened since the one
    // before.
    std::vector<std::string> Heard() { return std::exchange(witness->heard, {}); }

    void PressBack() {
        Input::Post({.kind = InputEvent::Kind::KeyDown, .key = Key::Back});
        Input::Post({.kind = InputEvent::Kind::KeyUp, .key = Key::Back});
        Step(3);
    }

    Ref<Witness> witness = SceneObject::Create("Witness")->Add<Witness>();
};

TEST_F(ServicesTest, OverlappingAbsencesPauseOnceAndResumeOnce) {
    // Covered is counted and Minimised is not. After two leaves and one return of each, one
    // Covered is still open, so nothing resumes until the last return. If Minimised were counted
    // too, that return would not be enough. The first line, a return without a leave, changes
    // nothing.
    Application::Return(Absence::Minimised);
    Application::Leave(Absence::Covered);
    Application::Leave(Absence::Covered);
    Application::Leave(Absence::Minimised);
    Application::Leave(Absence::Minimised);
    Application::Return(Absence::Covered);
    Application::Return(Absence::Minimised);
    EXPECT_THAT(Heard(), ElementsAre("no focus", "pause"));

    Application::Return(Absence::Covered);
    EXPECT_THAT(Heard(), ElementsAre("resume", "focus"));
}

TEST_F(ServicesTest, OnlyWebAndMailLinksReachTheDesktop) {
    std::vector<std::string> handedOver;
    Links::Current().opener = [&](const std::string& url) { handedOver.push_back(url); };

    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "--help", "/bin/sh", " http://a.test",
                            "http://a.test/\nmore", "httpx://a.test", "packaged:/table/lang.u8csv"}) {
        EXPECT_FALSE(Links::Open(url)) << url;
    }
    EXPECT_THAT(Heard(), IsEmpty());

    const std::vector<std::string> links{"http://a.test/?q=$(x);y", "HTTPS://a.test", "mailto:a@b.test"};
    for (const std::string& url : links) EXPECT_TRUE(Links::Open(url)) << url;
    // A market link is accepted but opens a sheet, which pauses the game. It is missing from the
    // list handed over.
    EXPECT_TRUE(Links::Open("market://details?id=a.b"));
    EXPECT_EQ(handedOver, links);
    EXPECT_TRUE(SceneObject::FindFirst<Sheet>());
    EXPECT_THAT(Heard(), ElementsAre("no focus", "pause"));
}

TEST_F(ServicesTest, TheBackKeyClosesTheNewestSheetAndNeverReachesTheGameBehindOne) {
    Sheet::Show({.title = "Lower", .pausesGame = true, .onAnswer = [&](int) { witness->heard.emplace_back("lower"); }});
    Dialogs::Alert("Upper", "", "ok", [&] { witness->heard.emplace_back("upper"); });
    Heard();

    // The first press closes the upper sheet, and the game stays paused because of the lower one.
    // The second closes the lower one, which resumes the game before its callback runs. Only the
    // third reaches the witness as "back".
    for (int presses = 0; presses < 3; ++presses) PressBack();
    EXPECT_THAT(Heard(), ElementsAre("upper", "resume", "focus", "lower", "back"));
}

TEST_F(ServicesTest, AMovieEndsEvenWhileGameTimeStandsStill) {
    Time::SetScale(0);
    const int objects = SceneObject::SceneRoot().ChildCount();
    const RoutineHandle playback = witness->Start(Movie::Play("Movie/Intro.mp4"));
    Step(10);
    EXPECT_TRUE(playback.IsRunning());

    // At scale 0 no game time passes during these steps, so the movie has to measure its length by
    // another clock.
    Step(3 * Time::kStepsPerSecond);
    EXPECT_FALSE(playback.IsRunning());
    EXPECT_EQ(SceneObject::SceneRoot().ChildCount(), objects);
}

}  // namespace
}  // namespace zq::device
