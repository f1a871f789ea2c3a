/*
 * Finds the obstacles near a moving ball without testing each one. `Rebuild` takes a snapshot of
 * the shapes and sets their bits in the bands; `Near` combines the bands that a sweep covers and
 * checks the bounds of what remains. Colliders that move later are not noticed until the next
 * `Rebuild`, which also invalidates earlier answers.
 */
#include "engine/physics/Obstacles.h"

#include <bit>

#include <glm/common.hpp>

#include "engine/physics/Collider.h"

namespace zq {

void Obstacles::Rebuild(std::span<Collider* const> colliders) {
    m_all.clear();
    // Rounds up: 65 colliders need two groups.
    m_groups.assign((colliders.size() + kBitsPerWord - 1) / kBitsPerWord, {});
    for (Collider* collider : colliders) {
        Group& group = m_groups[m_all.size() / kBitsPerWord];
        const Word bit = Word{1} << m_all.size() % kBitsPerWord;
        m_all.push_back({collider, collider->WorldShape()});
        const Shape& shape = m_all.back().shape;
        Mark(group.columns, shape.min.x, shape.max.x, bit);
        Mark(group.rows, shape.min.y, shape.max.y, bit);
    }
}

std::span<const Obstacle* const> Obstacles::Near(const Sweep& sweep) {
    const Point min = glm::min(sweep.origin, sweep.End()) - sweep.radius;
    const Point max = glm::max(sweep.origin, sweep.End()) + sweep.radius;
    const int left = BandOf(min.x);
    const int right = BandOf(max.x);
    const int bottom = BandOf(min.y);
    const int top = BandOf(max.y);

    m_found.clear();
    std::size_t first = 0;
    for (const Group& group : m_groups) {
        // An obstacle must share both a column and a row with the sweep. `bits &= bits - 1` clears
        // the lowest bit, so they come in ascending order.
        for (Word bits = Gather(group.columns, left, right) & Gather(group.rows, bottom, top); bits; bits &= bits - 1) {
            const Obstacle& obstacle = m_all[first + std::countr_zero(bits)];
            const Shape& shape = obstacle.shape;
            // Bands are a quarter unit wide, so sharing one does not yet mean overlapping.
            if (shape.min.x <= max.x && shape.max.x >= min.x && shape.min.y <= max.y && shape.max.y >= min.y) {
                m_found.push_back(&obstacle);
            }
        }
        first += kBitsPerWord;
    }
    return m_found;
}

int Obstacles::BandOf(double coordinate) {
    // 1.3 gives 1.3 * 4 + 32 = 37.2, band 37; 8 and beyond fall into band 63.
    const double band = coordinate * kBandsPerUnit + kBands / 2.0;
    // Written so that a NaN lands in the first band.
    return band >= kBands ? kBands - 1 : band > 0 ? static_cast<int>(band) : 0;
}

void Obstacles::Mark(Bands& bands, double from, double to, Word bit) {
    for (int band = BandOf(from), last = BandOf(to); band <= last; ++band) bands[band] |= bit;
}

Obstacles::Word Obstacles::Gather(const Bands& bands, int first, int last) {
    Word bits = 0;
    for (int band = first; band <= last; ++band) bits |= bands[band];
    return bits;
}

}  // namespace zq
