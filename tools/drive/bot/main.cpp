/*
 * Reads the command line into a Survey, runs it on the stages or on the duel maps, and turns the
 * answer into the exit status. The table goes to standard output, and an exception ends up as one
 * line on standard error.
 */
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>

#include "base/Log.h"
#include "drive/bot/Survey.h"

int main(int argc, char** argv) try {
    // The hardware's count may be 0 where it is unknown, which PlayApart treats as one job.
    zq::drive::Survey survey{.jobs = static_cast<int>(std::thread::hardware_concurrency())};
    bool playsDuels = false;
    CLI::App parser("Plays the stages without a window, and tells how hard they are.", "zanquorim-bot");
    // Affects only options added after it, so it has to come first.
    parser.option_defaults()->always_capture_default();
    const auto addCount = [&](const char* name, int& count, const char* meaning) {
        // The lower bound matters: with `every` at 0 the tournament would never finish listing its
        // maps, and with no samples the win rate would divide by zero.
        parser.add_option(name, count, meaning)->check(CLI::Range(1, 100'000).description(""));
    };
    addCount("--first", survey.first, "The first map to play");
    addCount("--last", survey.last, "The last one");
    addCount("--every", survey.every, "Play only one map in so many");
    addCount("--tries", survey.tries, "Games within which a stage must be cleared");
    addCount("--samples", survey.samples, "Games on each stage that count towards the win rate");
    addCount("--jobs", survey.jobs, "Games played side by side");
    parser.add_option("--seed", survey.seed, "Of the games and the bot's luck");
    parser.add_flag("--each", survey.listsEachMap, "Print a line for each map as well");
    parser.add_flag("--duels", playsDuels, "Measure what one shot breaks on the duel maps instead");
    CLI11_PARSE(parser, argc, argv);

    // Set before any fork, so that the children inherit it.
    zq::Log::SetPrintedLevel(zq::Log::Level::Error);
    const auto run = playsDuels ? zq::drive::SurveyDuelMaps : zq::drive::SurveyStages;
    return run(survey, std::cout) ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    std::cerr << "zanquorim-bot: " << error.what() << '\n';
    return EXIT_FAILURE;
}
