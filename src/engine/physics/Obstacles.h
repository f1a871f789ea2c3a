#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/Shape.h"

namespace zq {

class Collider;

struct Obstacle {
    Collider* collider;
    Shape shape;
};

/// The colliders as they stand at one moment, indexed by place.
///
/// Each band of x and each band of y has one bit for every obstacle that reaches into it. A query is then a few word
/// operations, finds nothing twice, and answers in the colliders' own order, which keeps the simulation repeatable.
class Obstacles {
public:
    void Rebuild(std::span<Collider* const> colliders);

    /// Every obstacle whose bounds the sweep's bounds overlap. Valid until the next query.
    std::span<const Obstacle* const> Near(const Sweep& sweep);

private:
    using Word = std::uint64_t;
    static constexpr int kBitsPerWord = 64;
    static constexpr int kBands = 64;
    /// The bands cover 16 world units around the origin; the outermost also hold all that lies beyond.
    static constexpr double kBandsPerUnit = 4;
    using Bands = std::array<Word, kBands>;

    /// The bands of 64 obstacles.
    struct Group {
        Bands columns{};
        Bands rows{};
    };

    static int BandOf(double coordinate);
    static void Mark(Bands& bands, double from, double to, Word bit);
    static Word Gather(const Bands& bands, int first, int last);

    std::vector<Obstacle> m_all;
    std::vector<Group> m_groups;
    std::vector<const Obstacle*> m_found;
};

}  // namespace zq
