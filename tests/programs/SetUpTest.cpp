/*
 * Runs the checkout's shell scripts on a simulated machine and checks exit codes, messages and
 * which commands were called. StandIn writes a small fake command that logs its call, Run starts
 * bash with a path holding just the chosen commands, and Calls counts the log afterwards. The log
 * grows over a whole test, so counts accumulate across runs unless the file is removed.
 */
#include <gmock/gmock.h>

#include "base/Files.h"
#include "support/Process.h"
#include "support/TemporaryFolder.h"

namespace zq::test {
namespace {

namespace fs = std::filesystem;
using namespace testing;

/// A machine on which every package is missing, seen through a path of stand-in commands: each stand-in notes its
/// call in a file of that name, and answers as the case says.
class SetUpTest : public Test {
protected:
    SetUpTest() {
        fs::create_directory(m_commands);
        // These are linked to the real tools, since the scripts need them to work at all. Anything
        // not linked or faked, such as sudo, does not exist for the scripts.
        for (const char* real : {"bash", "sed", "comm", "sort", "env", "dirname", "cat", "awk", "grep"}) {
            Process which({"which", real});
            fs::create_symlink(which.ReadLine(), m_commands / real);
        }
        // Succeeds but lists nothing, so each package asked about counts as missing.
        StandIn("dpkg-query", "true");
        StandIn("cmake", "true");
    }

    void StandIn(const std::string& name, const std::string& answer) const {
        const fs::path path = m_commands / name;
        WriteFile(path, "#!/bin/bash\necho \"$0 $*\" >> '" + (m_folder / "calls").string() + "'\n" + answer + "\n");
        fs::permissions(path, fs::perms::owner_all);
    }

    int Calls(const std::string& name) const {
        const std::string calls = ReadFile(m_folder / "calls").value_or("");
        // The trailing space keeps a command from being counted for another whose name merely
        // starts the same; the log line has it even for a call without arguments. Without a log
        // the count is 0.
        const std::string call = (m_commands / name).string() + " ";
        int count = 0;
        for (std::size_t at = calls.find(call); at != std::string::npos; at = calls.find(call, at + 1)) ++count;
        return count;
    }

    /// Runs a script of the checkout with nothing but the stand-ins on its path, and no terminal.
    int Run(const std::string& script, std::string& errors) const {
        // Clearing the environment keeps settings such as ZQ_LLVM on the developer's machine from
        // changing the outcome.
        Process shell({"env", "-i", "PATH=" + m_commands.string(), "HOME=" + m_folder.Path().string(),
                       m_commands / "bash", "-c", script});
        const int code = shell.Finish();
        errors = shell.Errors();
        return code;
    }

    TemporaryFolder m_folder;
    // Built from the folder above, so the two must stay in this order.
    fs::path m_commands = m_folder / "bin";
    std::string m_checkout = ZQ_SOURCE_FOLDER;
};

TEST_F(SetUpTest, AUserWithoutSudoIsToldOnceWhatToInstallAndHow) {
    StandIn("id", "echo 1000");
    StandIn("apt-get", "true");
    std::string errors;
    EXPECT_EQ(
        Run("cd '" + m_checkout + "' && source scripts/prepare.sh && install_packages build && echo carried on >&2",
            errors),
        1);
    // The pattern allows a single line, so "carried on" would fail it: the installation step has
    // to stop the chain.
    EXPECT_THAT(errors, MatchesRegex("Missing packages: [^\n]*cmake[^\n]*as root[^\n]*with sudo[^\n]*\n"));
    EXPECT_EQ(Calls("apt-get"), 0);
}

TEST_F(SetUpTest, RunAsksForWhatBuildingAndPlayingNeedAndTestForTheTestToolsOfOneLlvm) {
    StandIn("id", "echo 1000");
    StandIn("apt-get", "true");
    std::string errors;
    EXPECT_EQ(Run("ZQ_LLVM=19 '" + m_checkout + "/run.sh'", errors), 1);
    EXPECT_THAT(errors, HasSubstr(" clang-19 "));
    EXPECT_THAT(errors, HasSubstr(" lld-19 "));
    EXPECT_THAT(errors, Not(AnyOf(HasSubstr("libgtest-dev"), HasSubstr("xvfb"), HasSubstr("clang-tidy"))));

    EXPECT_EQ(Run("ZQ_LLVM=19 '" + m_checkout + "/test.sh'", errors), 1);
    for (const char* package : {" clang-19 ", " clang-tidy-19 ", " libclang-rt-19-dev ", " libgtest-dev ", " xdotool "})
        EXPECT_THAT(errors, HasSubstr(package));
    EXPECT_THAT(errors, Not(AnyOf(HasSubstr(" clang-16 "), HasSubstr(" lld-16 "), HasSubstr(" llvm-16 "))));

    EXPECT_EQ(Run("ZQ_LLVM=nineteen '" + m_checkout + "/run.sh'", errors), 1);
    EXPECT_THAT(errors, HasSubstr("ZQ_LLVM names a version of LLVM"));
}

TEST_F(SetUpTest, TheFormattingIsCheckedOnlyByThePinnedFormatter) {
    for (const char* real : {"find", "xargs", "nproc"}) {
        Process which({"which", real});
        fs::create_symlink(which.ReadLine(), m_commands / real);
    }
    const std::string check = "'" + m_checkout + "/scripts/format.sh' --check";
    std::string errors;
    StandIn("clang-format-19", "exit 1");
    // A formatter of another version does not stand in for the pinned one: the check is skipped
    // with a notice and still succeeds. Formatting for real, further down, fails instead.
    EXPECT_EQ(Run(check, errors), 0);
    EXPECT_EQ(errors,
              "Formatting not checked: that takes clang-format-16, which is not installed here (Debian 13 has "
              "none).\n");
    EXPECT_EQ(Calls("clang-format-19"), 0);
    EXPECT_NE(Run("'" + m_checkout + "/scripts/format.sh'", errors), 0);

    // Fails only for a call whose files include Arabic.cpp. The script must pass that one failure
    // on, which also proves that this file is among those checked.
    StandIn("clang-format-16", "[[ $* == '--dry-run --Werror '* ]] && [[ $* != *Arabic.cpp* ]]");
    EXPECT_NE(Run(check, errors), 0);
    StandIn("clang-format-16", "[[ $* == '--dry-run --Werror '* ]]");
    EXPECT_EQ(Run(check, errors), 0) << errors;
    EXPECT_GT(Calls("clang-format-16"), 0);
}

TEST_F(SetUpTest, RunStopsAtTheFirstStepThatFails) {
    StandIn("id", "echo 0");
    // As root, apt-get is called directly. Its failure must end the run before cmake is reached.
    StandIn("apt-get", "exit 100");
    StandIn("cmake", "exit 1");
    std::string errors;
    EXPECT_NE(Run("'" + m_checkout + "/run.sh'", errors), 0);
    EXPECT_EQ(Calls("apt-get"), 1) << errors;
    EXPECT_EQ(Calls("cmake"), 0) << errors;

    // Now every package is there, and the build is the first step to fail.
    StandIn("dpkg-query", "shift 3; for package in \"$@\"; do echo \"installed $package\"; done");
    // Starts the counts afresh, so the 1 below belongs to the second run alone.
    fs::remove(m_folder / "calls");
    EXPECT_NE(Run("'" + m_checkout + "/run.sh'", errors), 0);
    EXPECT_EQ(Calls("cmake"), 1) << errors;
}

TEST_F(SetUpTest, ABuildWithNothingToDoSaysNothingAndOneWithWorkShowsItsProgress) {
    const std::string check = "[0/2] Re-checking globbed directories...";
    const std::string build = "cd '" + m_folder.Path().string() + "' && source '" + m_checkout +
                              "/scripts/prepare.sh' && build release zanquorim && echo built >&2";
    std::string errors;
    StandIn("cmake", "[[ $1 == --build ]] && printf '%s\\n' '" + check + "' 'ninja: no work to do.'; true");
    EXPECT_EQ(Run(build, errors), 0);
    EXPECT_EQ(errors, "built\n");

    const std::string work = "[1/2] Building CXX object main.cpp.o\n[2/2] Linking CXX executable bin/zanquorim\n";
    // Only the line about globbed directories should vanish; the progress lines must come through
    // unchanged.
    StandIn("cmake", "[[ $1 == --build ]] && printf '%s\\n' '" + check + "' && printf '" + work + "'; true");
    EXPECT_EQ(Run(build, errors), 0);
    EXPECT_EQ(errors, work + "built\n");

    // The exit comes before the closing true, so the build call alone fails. Neither the error
    // text nor the code may be lost in filtering, and "built" must not appear.
    StandIn("cmake", "[[ $1 == --build ]] && echo 'main.cpp:1: error' && exit 2; true");
    EXPECT_NE(Run(build, errors), 0);
    EXPECT_EQ(errors, "main.cpp:1: error\n");
}

TEST_F(SetUpTest, AFolderMadeWithoutTheTestLibrariesIsMadeAgainForEverything) {
    WriteFile(m_folder / "build/build.ninja", "");
    WriteFile(m_folder / "build/CMakeCache.txt", "ZQ_TESTS:INTERNAL=OFF\n");
    const std::string build =
        "cd '" + m_folder.Path().string() + "' && source '" + m_checkout + "/scripts/prepare.sh' && build release";
    std::string errors;
    // The cache says the tests are off, which suffices for a named target: one cmake call, the
    // build.
    EXPECT_EQ(Run(build + " zanquorim", errors), 0) << errors;
    EXPECT_EQ(Calls("cmake"), 1);
    EXPECT_EQ(Run(build, errors), 0) << errors;
    // Without a target everything is wanted, so two more calls follow, 1 + 2 = 3: the folder is
    // configured again and then built.
    EXPECT_EQ(Calls("cmake"), 3);

    // The fake cmake never updates the cache, so the test does it. With tests on, one call is
    // enough again, making 4.
    WriteFile(m_folder / "build/CMakeCache.txt", "ZQ_TESTS:INTERNAL=ON\n");
    EXPECT_EQ(Run(build, errors), 0) << errors;
    EXPECT_EQ(Calls("cmake"), 4);
}

}  // namespace
}  // namespace zq::test
