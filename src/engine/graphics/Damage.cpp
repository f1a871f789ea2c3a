/*
 * Finds which pixels may differ between two draw lists without drawing either. `ChangedAreas`
 * flattens both into triangles, walks them side by side with one cursor each, and marks in `Tiles`
 * the box of each triangle that found no partner; the marks are then joined into rectangles.
 * `SameTriangles` works on the lists directly and only measures how long their common beginning
 * is.
 */
#include "engine/graphics/Damage.h"

#include <algorithm>
#include <array>

#include "engine/graphics/DrawList.h"

namespace zq {
namespace {

/// Changed pixels are gathered in squares of this side, which keeps the areas few.
constexpr int kTile = 8;
/// How far ahead a triangle that has no match where it is may find one, as where something was added or taken away.
constexpr int kLookAhead = 48;

// Equality takes in texture, position, uv and colour. The texture is compared by address and not
// owned, so the draw lists must outlive these.
struct Drawn {
    const Texture* texture;
    std::array<DrawList::Vertex, 3> corners;

    bool operator==(const Drawn&) const = default;
};

// Corners are copied by value because a shape added early shifts the indices of those that come
// after it, which would hide their equality.
std::vector<Drawn> TrianglesOf(const DrawList& list) {
    std::vector<Drawn> triangles;
    triangles.reserve(list.indices.size() / 3);
    for (const DrawList::Batch& batch : list.batches) {
        for (int first = batch.first; first + 2 < batch.first + batch.count; first += 3) {
            triangles.push_back(
                {batch.texture.get(),
                 {list.vertices.at(list.indices.at(first)), list.vertices.at(list.indices.at(first + 1)),
                  list.vertices.at(list.indices.at(first + 2))}});
        }
    }
    return triangles;
}

/// Which tiles have changed.
class Tiles {
public:
    // Rounds up, so that a width of 20 gives (20 + 7) / 8 = 3 columns, the last 4 pixels wide.
    // `screenSize` must not be zero on either axis, which `ChangedAreas` checks beforehand.
    Tiles(Vec2 screenSize, int width, int height)
        : m_scale(Vec2(width, height) / screenSize),
          m_height(screenSize.y),
          m_width(width),
          m_pixelHeight(height),
          m_columns((width + kTile - 1) / kTile),
          m_rows((height + kTile - 1) / kTile),
          m_marked(static_cast<std::size_t>(m_columns) * m_rows, false) {}

    void Mark(const Drawn& triangle) {
        std::array<Vec2, 3> points;
        for (std::size_t index = 0; index < 3; ++index) {
            const Vec2 position = triangle.corners[index].position;
            // Positions rise from the bottom and pixel rows count from the top, as in `Rasterise`.
            points[index] = Vec2(position.x, m_height - position.y) * m_scale;
        }
        const PixelArea bounds = Bounds(points);
        const int left = std::max(bounds.left, 0) / kTile;
        const int top = std::max(bounds.top, 0) / kTile;
        // `right` and `bottom` are exclusive: a box that ends at pixel 17 gives (17 + 7) / 8 = 3,
        // so columns up to 2 are marked. A box wholly left of the frame leaves the loop empty.
        const int right = (std::min(bounds.right, m_width) + kTile - 1) / kTile;
        const int bottom = (std::min(bounds.bottom, m_pixelHeight) + kTile - 1) / kTile;
        for (int row = top; row < bottom; ++row) {
            for (int column = left; column < right; ++column)
                m_marked[static_cast<std::size_t>(row) * m_columns + column] = true;
        }
    }

    /// Runs of marked tiles in each row, joined with the run above where both span the same columns.
    std::vector<PixelArea> Areas() const {
        std::vector<PixelArea> areas;
        // Indices of the areas that reach down to the row above. They stay valid while `areas`
        // grows, where pointers would not.
        std::vector<std::size_t> open;
        for (int row = 0; row < m_rows; ++row) {
            std::vector<std::size_t> stillOpen;
            for (int column = 0; column < m_columns;) {
                if (!IsMarked(column, row)) {
                    ++column;
                    continue;
                }
                const int start = column;
                while (column < m_columns && IsMarked(column, row)) ++column;
                const PixelArea run{start * kTile, row * kTile, std::min(column * kTile, m_width),
                                    std::min((row + 1) * kTile, m_pixelHeight)};
                // Only an exact match of both sides extends an area. Columns 2 to 4 marked in rows
                // 0 and 1 give one area, from 16 to 40 across and 0 to 16 down.
                const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t index) {
                    return areas[index].left == run.left && areas[index].right == run.right;
                });
                if (above != open.end()) {
                    areas[*above].bottom = run.bottom;
                    stillOpen.push_back(*above);
                } else {
                    stillOpen.push_back(areas.size());
                    areas.push_back(run);
                }
            }
            open = std::move(stillOpen);
        }
        return areas;
    }

private:
    bool IsMarked(int column, int row) const { return m_marked[static_cast<std::size_t>(row) * m_columns + column]; }

    Vec2 m_scale;
    float m_height;
    int m_width;
    int m_pixelHeight;
    int m_columns;
    int m_rows;
    std::vector<bool> m_marked;
};

}  // namespace

std::size_t SameTriangles(const DrawList& one, const DrawList& other) {
    if (one.size != other.size || one.background != other.background) return 0;
    std::size_t same = 0;
    // `batch` only moves forward, so each list must be asked with rising indices, which keeps the
    // whole walk linear.
    const auto texture = [](const DrawList& list, std::size_t& batch, std::size_t index) {
        const auto end = [&list](std::size_t at) {
            return static_cast<std::size_t>(list.batches[at].first) + static_cast<std::size_t>(list.batches[at].count);
        };
        while (batch < list.batches.size() && index >= end(batch)) ++batch;
        return batch < list.batches.size() ? list.batches[batch].texture.get() : nullptr;
    };
    std::size_t oneBatch = 0;
    std::size_t otherBatch = 0;
    const std::size_t end = std::min(one.indices.size(), other.indices.size()) / 3 * 3;
    for (; same < end; same += 3) {
        // Compared per triangle rather than per batch, so the lists may be divided into batches
        // differently.
        if (texture(one, oneBatch, same) != texture(other, otherBatch, same)) break;
        bool isSame = true;
        for (std::size_t corner = same; corner < same + 3 && isSame; ++corner)
            isSame = one.vertices.at(one.indices[corner]) == other.vertices.at(other.indices[corner]);
        if (!isSame) break;
    }
    return same / 3;
}

std::vector<PixelArea> ChangedAreas(const DrawList& before, const DrawList& after, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const PixelArea whole{0, 0, width, height};
    const bool isComparable =
        before.size == after.size && before.background == after.background && after.size.x > 0 && after.size.y > 0;
    // Also keeps `Tiles` from dividing by a zero size.
    if (!isComparable) return {whole};

    const std::vector<Drawn> old = TrianglesOf(before);
    const std::vector<Drawn> now = TrianglesOf(after);
    Tiles tiles(after.size, width, height);
    std::size_t was = 0;
    std::size_t is = 0;
    // How far ahead of `from` in `list` the triangle is, if it is close.
    const auto distance = [](const std::vector<Drawn>& list, std::size_t from, const Drawn& triangle) {
        const std::size_t end = std::min(list.size(), from + kLookAhead + 1);
        for (std::size_t at = from + 1; at < end; ++at) {
            if (list[at] == triangle) return at - from;
        }
        // Zero can stand for no match, as the search starts one past `from`.
        return std::size_t{0};
    };
    while (was < old.size() && is < now.size()) {
        if (old[was] == now[is]) {
            ++was;
            ++is;
            continue;
        }
        const std::size_t removed = distance(old, was, now[is]);
        const std::size_t added = distance(now, is, old[was]);
        // The shorter skip wins, and a tie counts as removal. For old A B and new B A both
        // distances are 1: the old A is marked, B matches, and the new A is marked as left over,
        // because the order changed.
        if (removed > 0 && (added == 0 || removed <= added)) {
            for (const std::size_t end = was + removed; was < end; ++was) tiles.Mark(old[was]);
        } else if (added > 0) {
            for (const std::size_t end = is + added; is < end; ++is) tiles.Mark(now[is]);
        } else {
            tiles.Mark(old[was++]);
            tiles.Mark(now[is++]);
        }
    }
    for (; was < old.size(); ++was) tiles.Mark(old[was]);
    for (; is < now.size(); ++is) tiles.Mark(now[is]);
    return tiles.Areas();
}

}  // namespace zq
