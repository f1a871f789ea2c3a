#pragma once

#include "drive/bot/Sketch.h"

namespace zq::drive {

/// The flattest shot that the bot tries, just inside the game's limit.
constexpr float kWidestAim = 81;

/// Aims like a decent player: weighs a handful of directions by a rough picture of each shot, fears the lowest blocks
/// most, and lets go with a slightly unsteady hand. Answers degrees to the right of straight up.
double ChooseAim(const Sketch& board, double fromX, int balls, Random& random);

}  // namespace zq::drive
