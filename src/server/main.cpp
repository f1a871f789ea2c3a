#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "base/Files.h"
#include "server/Service.h"
#include "server/store/Identities.h"
#include "server/transport/GamePort.h"
#include "server/transport/WebPort.h"
#include "wire/Frames.h"

namespace zq::server {
namespace {

struct Options {
    std::filesystem::path database = "zanquorim-server.db";
    std::filesystem::path content = ProgramFolder().parent_path() / "share/zanquorim/server";
    std::string address = "127.0.0.1";
    int port = wire::kDefaultPort;
    std::optional<DateTime> now;
    int throttlePace = 1;
    int throttleStep = 0;
};

void Declare(CLI::App& app, Options& options) {
    const auto setNow = [&options](const std::string& text) {
        options.now = DateTime::TryParse(text, DateTime::kIsoUtc);
        if (!options.now) throw CLI::ValidationError("--now", "expected a moment such as 2027-01-04T12:00:00Z");
    };
    app.option_defaults()->always_capture_default();
    app.add_option("--db", options.database, "The SQLite file; it is made when missing");
    app.add_option("--content", options.content, "The folder of values, prices, rewards and pictures");
    app.add_option("--listen", options.address, "The address to listen on");
    app.add_option("--port", options.port, "The port to listen on; 0 takes a free one")->check(CLI::Range(0, 65535));
    app.add_option_function<std::string>("--now", setNow, "Start the calendar at this moment, in UTC");
    app.add_option("--throttle-pace", options.throttlePace,
                   "Let the login throttle's time pass this many times as fast")
        ->check(CLI::Range(1, 1000));
    app.add_option("--throttle-step", options.throttleStep,
                   "Let the login throttle's time stand still but for this many microseconds at each login; 0 for the "
                   "clock's time")
        ->check(CLI::Range(0, 60'000'000));
}

void Serve(const Options& options) {
    std::signal(SIGPIPE, SIG_IGN);
    Service service(Content::Load(options.content), options.database, options.now);
    service.PaceLogins(options.throttlePace);
    service.StepLogins(std::chrono::microseconds(options.throttleStep));
    const Identities identities = [&] {
        Database keys(options.database);
        return Identities(keys);
    }();
    // The same calendar as the service's.
    const double secondsAhead = options.now ? options.now->SecondsSince(DateTime::SystemUtcNow()) : 0;
    const auto now = [secondsAhead] { return DateTime::SystemUtcNow().AddSeconds(secondsAhead).UnixSeconds(); };
    GamePort game(service, options.address, options.port);
    const WebPort web(service, identities, now, options.content / "web", options.address, game.Port() + 1);

    fmt::print("listening on {}:{}\n", options.address, game.Port());
    std::fflush(stdout);
    game.Run(web.Port());
}

}  // namespace
}  // namespace zq::server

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
