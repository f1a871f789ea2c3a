#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "drive/bot/Outcome.h"

namespace zq::drive {

using PlayOne = std::function<Outcome(int game, const std::filesystem::path& dataFolder)>;

/// Plays games 0 to `count` - 1, `jobs` at a time, each in a process and a data folder of its own, since a process can
/// boot the game only once. So the caller must not have booted it. A game that threw, crashed or logged an error has
/// no outcome, and has said why on standard error.
std::vector<std::optional<Outcome>> PlayApart(int count, int jobs, const PlayOne& play);

}  // namespace zq::drive
