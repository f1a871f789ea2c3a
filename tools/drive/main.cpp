/*
 * Turns the command line into Options and hands control to RunConsole, which works on standard
 * input and output and supplies the exit status. Bad arguments and exceptions from the run end in
 * the same handler, as one line on standard error and a failure status.
 */
#include <iostream>

#include <CLI/CLI.hpp>

#include "drive/Console.h"
#include "drive/Driver.h"

int main(int argc, char** argv) try {
    using zq::device::Platform;
    const std::map<std::string, Platform> platforms{
        {"android", Platform::Android}, {"ios", Platform::Ios}, {"other", Platform::Other}};

    zq::drive::Options options;
    std::string now;
    CLI::App parser("Runs the game without a window, by commands on standard input.", "zanquorim-drive");
    parser.add_option("--data-dir", options.dataFolder, "Where saves are kept")->type_name("DIR")->required();
    parser.add_option("--server", options.server, "Without one, the network is unreachable")->type_name("HOST:PORT");
    parser.add_option("--seed", options.seed, "Of the game's random source");
    parser.add_option("--now", now, "Where the calendar starts")->type_name("2027-01-04T12:00:00Z");
    parser.add_option("--locale", options.locale, "The device's locale")->capture_default_str();
    parser.add_option("--edition", options.edition, "Instead of the packaged one");
    // The transformer swaps the given name for its enum value and refuses names outside the map.
    parser.add_option("--platform", options.platform, "android, ios or other")
        ->transform(CLI::CheckedTransformer(platforms));
    parser.add_flag("--test-build", options.isTestBuild, "Run as a development build");
    try {
        parser.parse(argc, argv);
    } catch (const CLI::Success& request) {
        // Only a request such as --help ends here, printed and with success. Parse errors are
        // runtime errors too, and pass on to the handler at the bottom.
        return parser.exit(request);
    }

    options.now = zq::DateTime::TryParse(now, zq::DateTime::kIsoUtc);
    // Without --now the text is empty and the time stays unset, which is allowed. Only a text that
    // was given and could not be read is an error.
    if (!now.empty() && !options.now) throw std::runtime_error("--now takes a time such as 2027-01-04T12:00:00Z");
    return zq::drive::RunConsole(options, std::cin, std::cout);
} catch (const std::exception& error) {
    std::cerr << "zanquorim-drive: " << error.what() << '\n';
    return EXIT_FAILURE;
}
