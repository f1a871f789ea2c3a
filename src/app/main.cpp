/*
 * Turns the command line into a call of Play, whose answer becomes the exit code.
 */
#include <cstdlib>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "app/Play.h"
#include "device/storage/DataFolder.h"

int main(int argc, char** argv) try {
    // Filled before the options are declared, so that the help can show it as the default.
    std::string dataFolder = zq::device::DataFolder::Default();
    std::string server;
    CLI::App options("Aim. Release. Break them all.", "zanquorim");
    options.set_version_flag("--version", "Zanquorim " ZQ_VERSION);
    options.add_option("--data-dir", dataFolder, "Where saves are kept")->type_name("DIR")->capture_default_str();
    options.add_option("--server", server, "The game server to play on")->type_name("HOST:PORT");
    try {
        options.parse(argc, argv);
    } catch (const CLI::Success& request) {
        // Asking for help or the version lands here; a real parse error goes on to the outer
        // handler.
        return options.exit(request);
    }
    return zq::Play(dataFolder, server);
} catch (const std::exception& error) {
    fmt::print(stderr, "zanquorim: {}\n", error.what());
    return EXIT_FAILURE;
}
