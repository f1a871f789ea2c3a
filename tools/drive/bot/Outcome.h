#pragma once

namespace zq::drive {

/// How one game went. Times are game seconds.
struct Outcome {
    bool won = false;
    int turns = 0;
    double seconds = 0;
    double longestTurn = 0;
    /// Of the blocks that stood at the start.
    double shareBroken = 0;
};

}  // namespace zq::drive
