/*
 * Reads the command line into Options, builds one Service and lets the game port and the web port
 * share it while the game port runs. For tests, a further thread moves the login throttle's clock
 * by steps read from standard input. Standard output carries the lines that another program may
 * wait for, and complaints go to standard error.
 */
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <poll.h>
#include <unistd.h>

#include "base/Files.h"
#include "base/Numbers.h"
#include "server/Service.h"
#include "server/store/Identities.h"
#include "server/transport/GamePort.h"
#include "server/transport/WebPort.h"
#include "wire/Frames.h"

namespace zq::server {
namespace {

// The defaults hold for every option that the command line leaves out. An empty `now` means the
// real calendar.
struct Options {
    std::filesystem::path database = "zanquorim-server.db";
    std::filesystem::path content = ProgramFolder().parent_path() / "share/zanquorim/server";
    std::string address = "127.0.0.1";
    int port = wire::kDefaultPort;
    std::optional<DateTime> now;
    bool testClock = false;
};

/// The longest step of the test clock: a day, in milliseconds.
constexpr int kLongestClockStep = 86'400'000;
/// The most that a line of standard input may hold.
constexpr std::size_t kLongestInputLine = 64;
// Also the longest that the reading thread waits before it looks at `stop` again, and so about
// what it can add to a shutdown.
constexpr int kInputPollMilliseconds = 100;

/// Reads steps of the test clock from standard input, a number of milliseconds to a line, until `stop` or the end of
/// the input, and says on standard output when each counts, so that a test knows the clock's time from its steps.
void StepClockFromInput(Service& service, const std::stop_token& stop) {
    std::string line;
    std::array<char, kLongestInputLine> bytes{};
    while (!stop.stop_requested()) {
        pollfd input{.fd = STDIN_FILENO, .events = POLLIN};
        // A timeout and an interrupted wait both come here, and lead back to the check of `stop`.
        if (poll(&input, 1, kInputPollMilliseconds) <= 0) continue;
        const ssize_t count = read(STDIN_FILENO, bytes.data(), bytes.size());
        // The end of the input or a failed read ends the stepping for good, while the server runs
        // on.
        if (count <= 0) return;
        for (const char byte : std::string_view(bytes.data(), static_cast<std::size_t>(count))) {
            if (byte != '\n') {
                // `line` outlives a single read, so a number may arrive in pieces. Bytes past the
                // limit are dropped, which keeps input without a line end from growing it.
                if (line.size() < kLongestInputLine) line += byte;
                continue;
            }
            const std::optional<int> step = TryParseInt(line);
            // 0 and 86400000 are both taken, while -1, 86400001 and an empty line are reported and
            // leave the clock alone.
            if (step && *step >= 0 && *step <= kLongestClockStep) {
                service.MoveTestClock(std::chrono::milliseconds(*step));
                fmt::print("test clock moved {} ms\n", *step);
                // Output to a pipe is buffered, so without the flush a test would wait for a line
                // that has not left the process.
                std::fflush(stdout);
            } else {
                fmt::print(stderr, "zanquorim-server: not a step of the test clock: {}\n", line);
            }
            line.clear();
        }
    }
}

void Declare(CLI::App& app, Options& options) {
    // Runs while the command line is parsed, so its exception is reported as a usage error by
    // CLI11. It writes through a reference, so the options must outlive the parsing.
    const auto setNow = [&options](const std::string& text) {
        options.now = DateTime::TryParse(text, DateTime::kIsoUtc);
        if (!options.now) throw CLI::ValidationError("--now", "expected a moment such as 2027-01-04T12:00:00Z");
    };
    // Applies only to options added after it, so it has to come first.
    app.option_defaults()->always_capture_default();
    app.add_option("--db", options.database, "The SQLite file; it is made when missing");
    app.add_option("--content", options.content, "The folder of values, prices, rewards and pictures");
    app.add_option("--listen", options.address, "The address to listen on");
    app.add_option("--port", options.port, "The port to listen on; 0 takes a free one")->check(CLI::Range(0, 65535));
    app.add_option_function<std::string>("--now", setNow, "Start the calendar at this moment, in UTC");
    app.add_flag("--test-clock", options.testClock,
                 "Let the login throttle's clock stand still but for the steps read from standard input, a number of "
                 "milliseconds to a line; for tests");
}

void Serve(const Options& options) {
    // Writing to a connection that its peer has closed would otherwise end the whole process by
    // signal. Now the write just fails.
    std::signal(SIGPIPE, SIG_IGN);
    Service service(Content::Load(options.content), options.database, options.now);
    if (options.testClock) service.UseTestClock();
    const Identities identities = [&] {
        // This connection is open only while the key is read or made. Identities keeps a copy of
        // the key and no tie to the database.
        Database keys(options.database);
        return Identities(keys);
    }();
    // The same calendar as the service's.
    const double secondsAhead = options.now ? options.now->SecondsSince(DateTime::SystemUtcNow()) : 0;
    const auto now = [secondsAhead] { return DateTime::SystemUtcNow().AddSeconds(secondsAhead).UnixSeconds(); };
    GamePort game(service, options.address, options.port);
    // Counts from the port that the game port really got, since the option may be 0. The game port
    // must therefore be built first.
    const WebPort web(service, identities, now, options.content / "web", options.address, game.Port() + 1);
    // Declared after the service, so it is destroyed before it: the thread is asked to stop and
    // joined while the service still exists.
    std::jthread stepper;
    if (options.testClock) {
        stepper = std::jthread([&service](const std::stop_token& stop) { StepClockFromInput(service, stop); });
    }

    fmt::print("listening on {}:{}\n", options.address, game.Port());
    std::fflush(stdout);
    game.Run(web.Port());
}

}  // namespace
}  // namespace zq::server

// The try spans the whole body, so a content folder or database that cannot be opened ends in one
// line and a failing exit code. CLI11_PARSE returns from here by itself after a help request or a
// bad argument.
int main(int argc, char** argv) try {
    zq::server::Options options;
    CLI::App app("The local server for Zanquorim: accounts, shop, rankings, chat and duels.");
    Declare(app, options);
    CLI11_PARSE(app, argc, argv);
    Serve(options);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "zanquorim-server: {}\n", error.what());
    return EXIT_FAILURE;
}
