#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace zq {

/// A seeded random source that gives the same draws on every machine, which the standard distributions do not.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : m_state(seed) {}

    std::uint64_t Next();

    /// From `low` up to but not including `high`; `low` when the range is empty.
    int Range(int low, int high);
    float Range(float low, float high);

    template <class List>
    void Shuffle(List& list) {
        for (int last = static_cast<int>(std::size(list)) - 1; last > 0; --last) {
            std::swap(list[last], list[Range(0, last + 1)]);
        }
    }

private:
    std::uint64_t m_state;
};

/// Unpredictable bits from the system, for seeds and identities.
std::uint64_t SystemEntropy();

}  // namespace zq
