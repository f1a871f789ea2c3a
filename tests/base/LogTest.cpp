/*
 * Checks how a run of equal log lines is folded: the first is passed on, and the rest become a
 * count. The folding is tested in three settings: the `Repeats` class alone with made-up times, a
 * capture within the test process, and a forked child whose printed output is read back after it
 * exits.
 */
#include "base/Log.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Files.h"
#include "base/LogCapture.h"
#include "support/TemporaryFolder.h"

namespace zq {
namespace {

using Clock = Log::Repeats::Clock;
using Level = Log::Level;
using testing::ElementsAre;
using testing::ElementsAreArray;

struct Written {
    Level level;
    std::string line;
    /// Seconds after the first line.
    int second = 0;
};

/// What a run of `Repeats` passes on, "E:text" for an error, with the count of the run still held at the end.
std::vector<std::string> Folded(const std::vector<Written>& lines) {
    std::vector<std::string> passed;
    const Log::Repeats::Sink keep = [&passed](Level level, std::string_view line) {
        // The letters follow the order of `Level`: Info, Warning, Error. Reordering that enum
        // breaks this index.
        passed.push_back(fmt::format("{}:{}", "IWE"[static_cast<int>(level)], line));
    };
    Log::Repeats repeats;
    // Times are counted from a fixed start, so the ten seconds pass without waiting.
    const Clock::time_point start;
    for (const auto& [level, line, second] : lines)
        repeats.Add(level, line, keep, start + std::chrono::seconds(second));
    // The run still open has no later line to end it, so its count comes out here.
    repeats.Flush(keep);
    return passed;
}

TEST(Log, ARunOfOneLineIsToldOnceAndCountedWhenItEnds) {
    struct Case {
        const char* name;
        std::vector<Written> written;
        std::vector<std::string> passed;
    };
    // One line is told and 416 are counted.
    const std::vector<Written> flood(417, {Level::Error, "no sender for a reply"});
    std::vector<Written> floodThenOther = flood;
    floodThenOther.push_back({Level::Error, "other"});
    std::vector<Written> longFlood;
    // Seconds 0 to 25 make 26 lines: 1 told at once, then counts of 11 (1 to 11), 11 (12 to 22)
    // and 3 (23 to 25), the last from the final flush.
    for (int second = 0; second <= 25; ++second) longFlood.push_back({Level::Warning, "again", second});
    const std::vector<Case> cases{
        {"a flood, told at the end", flood, {"E:no sender for a reply", "E:… 416 more like it"}},
        {"a flood, told before the next line",
         floodThenOther,
         {"E:no sender for a reply", "E:… 416 more like it", "E:other"}},
        {"lines alike only in their format",
         {{Level::Error, "from 127.0.0.2"}, {Level::Error, "from 127.0.0.3"}},
         {"E:from 127.0.0.2", "E:from 127.0.0.3"}},
        {"the same text at two levels",
         {{Level::Warning, "x"}, {Level::Error, "x"}, {Level::Error, "x"}},
         {"W:x", "E:x", "E:… 1 more like it"}},
        {"a run broken and begun again",
         {{Level::Info, "a"}, {Level::Info, "a"}, {Level::Info, "b"}, {Level::Info, "a"}},
         {"I:a", "I:… 1 more like it", "I:b", "I:a"}},
        // The first untold line comes at 1 s, so the count is due at 11 s, and the next at 22 s.
        {"a run that goes on, told every ten seconds",
         longFlood,
         {"W:again", "W:… 11 more like it", "W:… 11 more like it", "W:… 3 more like it"}},
    };
    for (const Case& test : cases) EXPECT_THAT(Folded(test.written), ElementsAreArray(test.passed)) << test.name;
}

TEST(Log, ACapturedFloodKeepsEveryLineAndShowsItFolded) {
    LogCapture errors;
    for (int line = 0; line < 417; ++line) Log::Error("no sender for a reply");
    Log::Error("other");
    const LogCapture::Lines lines = errors.Take();
    // The capture holds 417 + 1 lines; the folding shows in the printed form alone, so counting
    // and printing give different totals.
    EXPECT_EQ(lines.size(), 418) << "a test may count them";
    EXPECT_EQ(testing::PrintToString(lines), R"({ "no sender for a reply", "… 416 more like it", "other" })");
    EXPECT_EQ(testing::PrintToString(LogCapture::Lines()), "{}");
}

TEST(Log, TheProcessPrintsAFloodOnceAndTellsItsCountAtExit) {
    const test::TemporaryFolder folder;
    const std::string printed = folder / "stderr";
    // The last count is told as the process exits, which a test can watch only in a child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Nothing may fail in here but by the exit code.
        if (!freopen(printed.c_str(), "w", stderr)) std::_Exit(2);
        Log::Info("before");
        for (int line = 0; line < 417; ++line) Log::Error("the peer sent {}", "garbage");
        // `std::exit` runs static destructors and exit handlers, so the pending count can still be
        // printed; `std::_Exit` would skip them.
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string text = ReadFile(printed).value_or("");
    std::vector<std::string> lines;
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        // After the time and the level.
        const std::string_view line = rest.substr(0, end);
        // Drops the first two words. In a line with fewer than two blanks, npos + 1 wraps to 0 and
        // the whole line is kept.
        lines.emplace_back(line.substr(std::min(line.find(' ', line.find(' ') + 1) + 1, line.size())));
        rest = end == std::string_view::npos ? "" : rest.substr(end + 1);
    }
    EXPECT_THAT(lines, ElementsAre("before", "the peer sent garbage", "… 416 more like it")) << text;
}

}  // namespace
}  // namespace zq
