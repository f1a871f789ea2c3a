#pragma once

#include "base/ProcessWide.h"
#include "base/Random.h"

namespace zq {

/// The game's one random source. The same seed and the same input give the same game.
class Dice : public ProcessWide<Dice> {
public:
    /// Excludes `high`.
    static int Range(int low, int high) { return Source().Range(low, high); }
    static float Range(float low, float high) { return Source().Range(low, high); }

    static Random& Source() { return Current().m_source; }
    static void Seed(std::uint64_t seed) { Source() = Random(seed); }

private:
    Random m_source{SystemEntropy()};
};

}  // namespace zq
