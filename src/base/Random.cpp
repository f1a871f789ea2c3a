/*
 * Draws repeatable numbers by stepping and mixing a 64-bit state, and reads seeds from the system.
 */
#include "base/Random.h"

#include <random>

namespace zq {

std::uint64_t Random::Next() {
    // SplitMix64.
    std::uint64_t bits = m_state += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

int Random::Range(int low, int high) {
    if (high <= low) return low;
    // Widened first, since the span of two ints can exceed an `int`.
    const auto count = static_cast<std::uint64_t>(std::int64_t{high} - low);
    return static_cast<int>(low + static_cast<std::int64_t>(Next() % count));
}

float Random::Range(float low, float high) {
    // Keeps 24 bits, as many as a `float` holds exactly, so the fraction stays below 1.
    const float fraction = static_cast<float>(Next() >> 40) * 0x1p-24F;
    return low + (high - low) * fraction;
}

std::uint64_t SystemEntropy() {
    std::random_device device("/dev/urandom");
    return std::uint64_t{device()} << 32 | device();
}

}  // namespace zq
