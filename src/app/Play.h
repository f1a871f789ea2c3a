#pragma once

#include <functional>
#include <string>

namespace zq {

/// Opens the window and plays until the player quits, with saves in that folder and, unless it is empty, on the server
/// at HOST:PORT. A watcher, if given, is called after each drawn frame. Answers the exit code; throws, with one line
/// for the player, what it cannot work with.
int Play(const std::string& dataFolder, const std::string& server, const std::function<void()>& watcher = {});

}  // namespace zq
