/*
 * Plays the game through the driver program, which takes one command per line and answers with one
 * line of JSON. Do is for commands that must succeed without errors, Ask for those whose refusal
 * is itself examined. Each test gets its own process and data folder, with seed, clock and locale
 * fixed so that the same screens come up.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "engine/graphics/Bitmap.h"
#include "support/Process.h"

namespace zq::test {
namespace {

using namespace testing;
using Json = nlohmann::json;

/// A Korean phone is asked to accept the terms first, which gives the driver something to work.
class DriverProgramTest : public Test {
protected:
    // Strictly one answer is read per command, or later answers would be matched to the wrong
    // command. If the driver has died, the empty line makes the parse throw.
    Json Ask(const std::string& command) {
        driver.WriteLine(command);
        return Json::parse(driver.ReadLine());
    }

    Json Do(const std::string& command) {
        Json answer = Ask(command);
        EXPECT_EQ(answer.at("ok"), true) << command << ": " << answer;
        EXPECT_EQ(answer.at("errors"), Json::array()) << command;
        return answer;
    }

    // Must stay declared before the driver, whose arguments use its path and which is destroyed
    // first.
    TemporaryFolder folder;
    Process driver{{ProgramFolder() / "zanquorim-drive", "--data-dir", folder / "data", "--seed", "1", "--now",
                    "2027-01-04T12:00:00Z", "--locale", "ko_KR"}};
};

TEST_F(DriverProgramTest, LooksAtTheScreenAndTakesItsPicture) {
    EXPECT_EQ(Do("look").at("scene"), "CiScene");
    Do("wait 5");

    const Json screen = Do("look");
    EXPECT_EQ(screen.at("popups"), Json::array({"ScriptPopupPolicy"}));
    EXPECT_TRUE(screen.at("game").is_object());
    EXPECT_EQ(screen.at("labels").at(0).at("fits"), true);
    EXPECT_EQ(screen.at("controls").at(0).at("rect").size(), 4);

    // The space in the name shows that the path runs to the end of the command line.
    Do("shot " + (folder / "with blank.png").string());
    EXPECT_THAT(Bitmap::PeekSize(ReadFile(folder / "with blank.png").value()), Optional(Pair(720, 1280)));

    Do("quit");
    EXPECT_EQ(driver.ReadLine(), "");
    EXPECT_EQ(driver.Finish(), EXIT_SUCCESS);
}

TEST_F(DriverProgramTest, TapsByHandlerByPathAndByPoint) {
    using Tap = std::function<std::string(const Json&)>;
    const Tap byHandler = [](const Json& control) { return control.at("calls").at(0).get<std::string>(); };
    const Tap byPath = [](const Json& control) { return control.at("path").get<std::string>(); };
    const Tap byPoint = [](const Json& control) {
        // The rectangle is left, top, width and height, so [100, 200, 60, 40] gives the middle
        // "130 220".
        const std::vector<int> rect = control.at("rect");
        return std::to_string(rect[0] + rect[2] / 2) + " " + std::to_string(rect[1] + rect[3] / 2);
    };

    Do("wait 5");
    for (const Tap& target : {byHandler, byPath, byPoint}) {
        Do("open Prefabs/Ui_Popup/PopupOk");
        Do("wait 1");
        const Json screen = Do("look");
        ASSERT_EQ(screen.at("popups").back(), "ScriptPopupOk");
        // The popup opened last has its control at the end of the list. Each tap must close that
        // popup and leave the policy popup below it.
        Do("tap " + target(screen.at("controls").back()));
        Do("wait 1");
        EXPECT_EQ(Do("look").at("popups"), Json::array({"ScriptPopupPolicy"}));
    }
}

TEST_F(DriverProgramTest, NoGameTimePassesInTheBackground) {
    // In the foreground, five seconds are enough to bring up the policy popup; here sixty pass and
    // none appears.
    for (const char* command : {"background", "wait 60", "foreground"}) Do(command);
    EXPECT_EQ(Do("look").at("popups"), Json::array());
}

TEST_F(DriverProgramTest, RefusesABadCommandAndGoesOnUntilItsInputEnds) {
    for (const char* command : {"", "dance", "wait", "wait -1", "wait nan", "tap Nothing", "down 1", "move 1e30 0",
                                "type \xff", "network maybe", "open ../absent", "scene Absent", "shot /dev/null/x"}) {
        const Json answer = Ask(command);
        EXPECT_EQ(answer.at("ok"), false) << command;
        EXPECT_NE(answer.at("why"), "") << command;
    }
    for (const char* command : {"down 1 1", "move 5 5", "up", "network off", "network on"}) Do(command);
    // No quit is sent here, so the driver has to end well by itself after all the refusals.
    EXPECT_EQ(driver.Finish(), EXIT_SUCCESS);
}

}  // namespace
}  // namespace zq::test
