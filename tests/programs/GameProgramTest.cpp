#include <chrono>
#include <thread>

#include <gmock/gmock.h>

#include "base/Files.h"
#include "support/LocalServer.h"
#include "support/VirtualDisplay.h"

namespace zq::test {
namespace {

using namespace testing;
using namespace std::chrono_literals;

class GameProgramTest : public Test {
protected:
    GameProgramTest() {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}) unsetenv(name);
        setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    }

    static void ExpectRefusal(std::vector<std::string> command, const std::string& reason) {
        Process game(std::move(command));
        EXPECT_EQ(game.Finish(), EXIT_FAILURE) << reason;
        EXPECT_THAT(game.Errors(), MatchesRegex("zanquorim: [^\n]*" + reason + "[^\n]*\n"));
    }

    TemporaryFolder folder;
    std::string program = ProgramFolder() / "zanquorim";
};

TEST_F(GameProgramTest, HelpAndVersionNeedNoDisplayAndWriteNothing) {
    for (const char* option : {"--help", "--version"}) {
        Process game({program, option});
        EXPECT_NE(game.ReadLine(), "");
        EXPECT_EQ(game.Finish(), EXIT_SUCCESS);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(GameProgramTest, WhatItCannotWorkWithGetsOneClearLine) {
    ExpectRefusal({program, "--frobnicate"}, "--frobnicate");
    ExpectRefusal({program, "--server", "nowhere"}, "HOST:PORT");
    ExpectRefusal({program}, "no display");

    WriteFile(folder / "file", "");
    ExpectRefusal({program, "--data-dir", folder / "file/data"}, "cannot write to the data folder");

    std::filesystem::create_directory(folder / "bin");
    std::filesystem::copy(program, folder / "bin");
    ExpectRefusal({folder / "bin/zanquorim"}, "resources are missing");
}

TEST_F(GameProgramTest, RunsWithoutSoundOrOpenGlRefusesASecondInstanceAndQuitsWhenAsked) {
    const VirtualDisplay display;
    const LocalServer stoppedServer;
    // A card that does not exist makes the sound library complain as it does on a machine without one.
    Process game({"env", "ALSOFT_DRIVERS=alsa", "ALSA_CARD=zanquorim-absent", "SDL_VIDEO_GL_DRIVER=absent",
                  "SDL_VIDEO_EGL_DRIVER=absent", program, "--server", stoppedServer.Address()});
    Process search({"timeout", "60", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^Zanquorim$"});
    ASSERT_EQ(search.Finish(), EXIT_SUCCESS) << game.Errors();

    ExpectRefusal({program}, "another instance");
    // The sound device is opened after the first frame, which may come after the window shows.
    for (int tries = 0; tries < 600 && game.Errors().empty(); ++tries) std::this_thread::sleep_for(50ms);
    EXPECT_EQ(game.Stop(SIGTERM), EXIT_SUCCESS) << game.Errors();
    EXPECT_EQ(game.Errors(), "zanquorim: there is no sound device; playing silent\n");
    EXPECT_TRUE(std::filesystem::exists(folder / "zanquorim/preferences.sqlite"));
}

}  // namespace
}  // namespace zq::test
