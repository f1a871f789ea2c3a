/*
 * Starts the real game program and judges it by exit code, error output and the files it leaves.
 * The fixture strips the display variables and points the data home at a temporary folder; tests
 * that need a window create a VirtualDisplay before starting the game. DefaultPortListener serves
 * both to occupy the default port and, later, to probe whether that port has become free.
 */
#include <chrono>
#include <thread>

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/Files.h"
#include "support/LocalServer.h"
#include "support/RawClient.h"
#include "support/VirtualDisplay.h"

namespace zq::test {
namespace {

using namespace testing;
using namespace std::chrono_literals;

class GameProgramTest : public Test {
protected:
    // Child processes inherit this environment, so a desktop session on the developer's machine
    // cannot show windows or lend its saved data.
    GameProgramTest() {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}) unsetenv(name);
        setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    }

    static void ExpectRefusal(std::vector<std::string> command, const std::string& reason) {
        Process game(std::move(command));
        EXPECT_EQ(game.Finish(), EXIT_FAILURE) << reason;
        // The pattern must match the whole output, so a second line fails it. The reason is
        // inserted as a regular expression, so special characters in it would need escaping.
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

TEST_F(GameProgramTest, TheInstalledDesktopEntryStartsTheProgramOfItsPrefixOffThePath) {
    // The space and the dollar sign test the quoting. In the shell command below, "$0" is the
    // build folder and "$1" this prefix, so neither is ever parsed as shell code.
    const std::string prefix = folder / "games of $USER";
    // Its list of what it installs would fill the channel that nobody reads.
    Process install({"sh", "-c", R"(exec cmake --install "$0" --prefix "$1" >/dev/null)", ZQ_BUILD_FOLDER, prefix});
    ASSERT_EQ(install.Finish(), EXIT_SUCCESS) << install.Errors();

    const std::string entry = ReadFile(prefix + "/share/applications/zanquorim.desktop").value_or("");
    // The file holds two backslashes before the dollar: the desktop entry format first unescapes
    // them to one, which then quotes the dollar within the double quotes.
    EXPECT_THAT(entry, HasSubstr("\nExec=\"" + folder.Path().string() + "/games of \\\\$USER/bin/zanquorim\"\n"));
    Process game({"env", "-i", prefix + "/bin/zanquorim", "--version"});
    EXPECT_NE(game.ReadLine(), "");
    EXPECT_EQ(game.Finish(), EXIT_SUCCESS) << game.Errors();
}

TEST_F(GameProgramTest, WhatItCannotWorkWithGetsOneClearLine) {
    ExpectRefusal({program, "--frobnicate"}, "--frobnicate");
    ExpectRefusal({program, "--server", "nowhere"}, "HOST:PORT");
    ExpectRefusal({program}, "no display");

    // A plain file stands where a parent folder is needed, so the data folder cannot be created,
    // even by root.
    WriteFile(folder / "file", "");
    ExpectRefusal({program, "--data-dir", folder / "file/data"}, "cannot write to the data folder");

    std::filesystem::create_directory(folder / "bin");
    // Only the executable is copied, so nothing it normally finds relative to itself is there.
    std::filesystem::copy(program, folder / "bin");
    ExpectRefusal({folder / "bin/zanquorim"}, "resources are missing");
}

TEST_F(GameProgramTest, RunsWithoutSoundOrOpenGlRefusesASecondInstanceAndQuitsWhenAsked) {
    const VirtualDisplay display;
    const LocalServer stoppedServer;
    // A card that does not exist makes the sound library complain as it does on a machine without one.
    Process game({"env", "ALSOFT_DRIVERS=alsa", "ALSA_CARD=zanquorim-absent", "SDL_VIDEO_GL_DRIVER=absent",
                  "SDL_VIDEO_EGL_DRIVER=absent", program, "--server", stoppedServer.Address()});
    // With --sync, xdotool waits until a window matches; timeout bounds this to 60 seconds and
    // then exits with a failure code.
    Process search({"timeout", "60", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^Zanquorim$"});
    ASSERT_EQ(search.Finish(), EXIT_SUCCESS) << game.Errors();

    ExpectRefusal({program}, "another instance");
    // The sound device is opened after the first frame, which may come after the window shows.
    for (int tries = 0; tries < 600 && game.Errors().empty(); ++tries) std::this_thread::sleep_for(50ms);
    EXPECT_EQ(game.Stop(SIGTERM), EXIT_SUCCESS) << game.Errors();
    // The whole output is compared, so any complaint from the sound library itself would fail the
    // test.
    EXPECT_EQ(game.Errors(), "zanquorim: there is no sound device; playing silent\n");
    EXPECT_TRUE(std::filesystem::exists(folder / "zanquorim/preferences.sqlite"));
}

/// Takes connections on the game's default port for as long as it lives, without a word, as any program might.
class DefaultPortListener {
public:
    DefaultPortListener() {
        const int yes = 1;
        // Lets the bind succeed while finished connections on the port linger. On Linux it still
        // fails if another socket listens there, so the probe at the end of the last test keeps
        // its meaning.
        setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        const sockaddr_in address{
            .sin_family = AF_INET, .sin_port = htons(wire::kDefaultPort), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        isListening = bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                      listen(m_socket, 8) == 0;
    }
    ~DefaultPortListener() { close(m_socket); }
    DefaultPortListener(const DefaultPortListener&) = delete;
    DefaultPortListener& operator=(const DefaultPortListener&) = delete;

    bool isListening = false;

private:
    // Initialised before the constructor's body uses it; on failure it is -1 and the bind fails
    // too. Close-on-exec keeps a game started meanwhile from inheriting the socket and holding the
    // port.
    int m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
};

TEST_F(GameProgramTest, StartsTheServerBesideItWhereNoneAnswersAndEndsItOnQuitting) {
    const VirtualDisplay display;
    const std::filesystem::path database = folder / "zanquorim/server.sqlite";
    const auto playUntilTheWindowShows = [&] {
        auto game = std::make_unique<Process>(std::vector<std::string>{"env", "ALSOFT_DRIVERS=none", program});
        Process search({"timeout", "60", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^Zanquorim$"});
        // An ASSERT cannot be used here, since it returns nothing and this lambda returns the
        // process.
        EXPECT_EQ(search.Finish(), EXIT_SUCCESS) << game->Errors();
        return game;
    };
    {
        // Lives to the end of this block, after which the port is free for the second game. The
        // missing database shows that no server was started while something else held the port.
        const DefaultPortListener someoneElse;
        if (!someoneElse.isListening) GTEST_SKIP() << "another program has the default port";
        const auto game = playUntilTheWindowShows();
        EXPECT_EQ(game->Stop(SIGTERM), EXIT_SUCCESS);
        EXPECT_FALSE(std::filesystem::exists(database));
    }

    const auto game = playUntilTheWindowShows();
    // The window shows before the game has started the server.
    std::unique_ptr<RawClient> client;
    // Retries for up to 200 times 50 ms, about ten seconds, since the constructor throws while
    // nobody accepts connections.
    for (int tries = 0; tries < 200 && !client; ++tries) {
        try {
            client = std::make_unique<RawClient>(wire::kDefaultPort);
        } catch (const std::runtime_error&) {
            std::this_thread::sleep_for(50ms);
        }
    }
    ASSERT_TRUE(client) << game->Errors();
    EXPECT_TRUE(std::filesystem::exists(database));
    EXPECT_EQ(client->Ask("ge_pu||ver_and").find("MSG|"), std::string::npos);
    client.reset();
    EXPECT_EQ(game->Stop(SIGTERM), EXIT_SUCCESS) << game->Errors();
    // Binding succeeds only once the server has let go of the port.
    EXPECT_TRUE(DefaultPortListener().isListening) << "the server outlived the game";
}

}  // namespace
}  // namespace zq::test
