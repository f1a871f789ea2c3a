#pragma once

#include <iosfwd>

namespace zq::drive {

struct Options;

/// Launches the game, then reads one command a line and answers each with one line of JSON, until "quit", the end of
/// the input, or the game's own end. Answers the exit code. docs/driver.md lists the commands.
int RunConsole(const Options& options, std::istream& commands, std::ostream& answers);

}  // namespace zq::drive
