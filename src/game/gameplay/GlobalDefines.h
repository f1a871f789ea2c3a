#pragma once

namespace zq {

/// The numbers of the board, the shot and the rules.
struct GlobalDefines {
    static constexpr int g_ScoreBase = 10;
    static constexpr int g_GameItemPrice = 80;
    static constexpr int g_BallKindCount = 44;
    static constexpr int g_BallBaseIdx = 14;
};

}  // namespace zq
