#include "engine/graphics/Rasteriser.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include <immintrin.h>

#include "base/Numbers.h"
#include "engine/graphics/Bitmap.h"
#include "engine/graphics/DrawList.h"

namespace zq {
namespace {

/// Blue, green, red and alpha from 0 to 255, which the compiler keeps in one vector register.
using Channels = std::uint16_t __attribute__((ext_vector_type(4)));
using Bytes = std::uint8_t __attribute__((ext_vector_type(4)));
using Floats = float __attribute__((ext_vector_type(4)));

Channels Unpack(Pixel pixel) {
    return __builtin_convertvector(__builtin_bit_cast(Bytes, pixel), Channels);
}

Pixel Pack(Channels channels) {
    return __builtin_bit_cast(Pixel,
                              __builtin_convertvector(__builtin_elementwise_min(channels, Channels(255)), Bytes));
}

/// The product of two fractions of 255, correctly rounded.
Channels Times(Channels left, Channels right) {
    const Channels product = left * right + 128;
    return (product + (product >> 8)) >> 8;
}

/// `share` is a fraction of 256.
Channels Mix(Channels from, Channels to, int share) {
    return (from * Channels(256 - share) + to * Channels(share) + 128) >> 8;
}

/// Takes texel coordinates with eight fractional bits.
Channels Sample(const Bitmap& texture, int u, int v) {
    u = std::clamp(u, 0, (texture.width - 1) << 8);
    v = std::clamp(v, 0, (texture.height - 1) << 8);
    const Pixel* upper = texture.Row(v >> 8) + (u >> 8);
    if (((u | v) & 0xFF) == 0) return Unpack(*upper);

    const Pixel* lower = upper + (v & 0xFF ? texture.width : 0);
    const int right = u & 0xFF ? 1 : 0;
    return Mix(Mix(Unpack(upper[0]), Unpack(upper[right]), u & 0xFF),
               Mix(Unpack(lower[0]), Unpack(lower[right]), u & 0xFF), v & 0xFF);
}

// Eight pixels at a time, with the same arithmetic as `Sample`, `Times` and `Over` in each pixel's lanes. A channel
// and its products stay below 65536, so sixteen bits hold them as they do there.
namespace wide {

#define ZQ_WIDE __attribute__((target("avx2"), always_inline)) inline

/// Sixteen bits a channel, for the pixels that the unpacking of bytes puts in one half: the first two of each four,
/// or the last two.
struct Halves {
    __m256i low;
    __m256i high;
};

ZQ_WIDE Halves Unpacked(__m256i pixels) {
    const __m256i zero = _mm256_setzero_si256();
    return {_mm256_unpacklo_epi8(pixels, zero), _mm256_unpackhi_epi8(pixels, zero)};
}

ZQ_WIDE __m256i Packed(Halves halves) {
    // Saturates at 255, as `Pack` does.
    return _mm256_packus_epi16(halves.low, halves.high);
}

/// A share of 256 for each pixel, from 0 to 255, as four lanes each, in the order of `Unpacked`.
ZQ_WIDE Halves SharesOf(__m256i shares) {
    const __m256i twice = _mm256_or_si256(shares, _mm256_slli_epi32(shares, 16));
    return {_mm256_unpacklo_epi32(twice, twice), _mm256_unpackhi_epi32(twice, twice)};
}

ZQ_WIDE __m256i Mix(__m256i from, __m256i to, __m256i share) {
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(256), share);
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(from, rest), _mm256_mullo_epi16(to, share));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

ZQ_WIDE __m256i Times(__m256i left, __m256i right) {
    const __m256i product = _mm256_add_epi16(_mm256_mullo_epi16(left, right), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(product, _mm256_srli_epi16(product, 8)), 8);
}

ZQ_WIDE __m256i Over(__m256i source, __m256i under) {
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(source, 0xFF), 0xFF);
    return _mm256_add_epi16(source, Times(under, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha)));
}

/// The texels that eight samples blend, upper left, upper right, lower left and lower right, for lanes that hold each
/// sample's column and its row with eight fractional bits. A sample without a fraction takes the texel to its right or
/// below with a share of 0, which leaves it out, so that these may be any texel where a fraction is 0, and are always
/// within the texture.
using Quad = std::optional<std::array<__m256i, 4>>;

__attribute__((target("avx2"))) Quad::value_type QuadAnywhere(const int* texels, int width, __m256i column,
                                                              __m256i row) {
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i widths = _mm256_set1_epi32(width);
    const __m256i upper = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(row, 8), widths), column);
    const __m256i lower = _mm256_add_epi32(
        upper, _mm256_mullo_epi32(_mm256_min_epu32(_mm256_and_si256(row, _mm256_set1_epi32(0xFF)), one), widths));
    // Where the column has no fraction it may be the last, which has none to its right.
    const __m256i last = _mm256_set1_epi32(width - 1);
    const __m256i right = _mm256_min_epu32(_mm256_sub_epi32(last, column), one);
    return {_mm256_i32gather_epi32(texels, upper, 4), _mm256_i32gather_epi32(texels, _mm256_add_epi32(upper, right), 4),
            _mm256_i32gather_epi32(texels, lower, 4),
            _mm256_i32gather_epi32(texels, _mm256_add_epi32(lower, right), 4)};
}

/// The eight texels of a row from `first` on that `offsets`, from 0 to 15, name.
ZQ_WIDE __m256i Pick(const Pixel* first, __m256i offsets) {
    const __m256i low =
        _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(first)), offsets);
    const __m256i high =
        _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + 8)), offsets);
    return _mm256_blendv_epi8(low, high, _mm256_cmpgt_epi32(offsets, _mm256_set1_epi32(7)));
}

/// Where every lane samples the same rows, within sixteen texels of them: read as two runs of texels rather than
/// gathered one by one, which is slower. Nothing where they lie further apart or too near the row's end.
__attribute__((target("avx2"))) Quad QuadAlongRow(const Bitmap& texture, __m256i column, __m256i row) {
    const int one = _mm256_cvtsi256_si32(column);
    const int other = _mm256_extract_epi32(column, 7);
    // The columns rise or fall from lane to lane.
    const int first = std::min(one, other);
    if (std::max(one, other) - first > 14 || first + 16 > texture.width) return std::nullopt;
    const int rowFraction = _mm256_cvtsi256_si32(row);
    const Pixel* upper = texture.Row(rowFraction >> 8) + first;
    const Pixel* lower = upper + (rowFraction & 0xFF ? texture.width : 0);
    const __m256i left = _mm256_sub_epi32(column, _mm256_set1_epi32(first));
    const __m256i right = _mm256_add_epi32(left, _mm256_set1_epi32(1));
    return std::array{Pick(upper, left), Pick(upper, right), Pick(lower, left), Pick(lower, right)};
}

/// Loads the first `count` of eight pixels, or all eight, and none beyond.
ZQ_WIDE __m256i LoadSome(const void* from, int count) {
    if (count >= 8) return _mm256_loadu_si256(static_cast<const __m256i*>(from));
    const __m256i wanted = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    return _mm256_maskload_epi32(static_cast<const int*>(from), wanted);
}

ZQ_WIDE void StoreSome(void* to, int count, __m256i pixels) {
    if (count >= 8) {
        _mm256_storeu_si256(static_cast<__m256i*>(to), pixels);
    } else {
        const __m256i wanted = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        _mm256_maskstore_epi32(static_cast<int*>(to), wanted, pixels);
    }
}

/// Draws the span's pixels from `first` on, eight at a time, as `Triangle::DrawEvenSpan` would, and answers how many it
/// drew: all of them, or none where the texel coordinates would not fit in 32 bits. Past the span's end, its lanes
/// sample texels within the texture, and change nothing.
__attribute__((target("avx2"))) int DrawEvenSpan(Pixel* row, const Bitmap& texture, int first, int end, std::int64_t u,
                                                 std::int64_t v, std::int64_t stepU, std::int64_t stepV,
                                                 Channels tint) {
    const int count = end - first;
    constexpr std::int64_t kSafe = std::int64_t{1} << 30;
    const auto fits = [&](std::int64_t start, std::int64_t step) {
        const std::int64_t last = start + step * (count + 8);
        return std::abs(step) < kSafe / 8 && std::abs(start) < kSafe && std::abs(last) < kSafe;
    };
    if (count == 0 || !fits(u, stepU) || !fits(v, stepV)) return 0;

    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i offsetsU = _mm256_mullo_epi32(lanes, _mm256_set1_epi32(static_cast<int>(stepU)));
    const __m256i offsetsV = _mm256_mullo_epi32(lanes, _mm256_set1_epi32(static_cast<int>(stepV)));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lastU = _mm256_set1_epi32((texture.width - 1) << 8);
    const __m256i lastV = _mm256_set1_epi32((texture.height - 1) << 8);
    const __m256i fraction = _mm256_set1_epi32(0xFF);
    // Then every lane samples the same rows.
    const bool isAlongRows = stepV == 0;
    const bool isWhite = tint.x == 255 && tint.y == 255 && tint.z == 255 && tint.w == 255;
    const __m256i tints = _mm256_set1_epi64x(static_cast<long long>(__builtin_bit_cast(std::uint64_t, tint)));
    const int* texels = reinterpret_cast<const int*>(texture.pixels.data());

    for (int x = first; x < end; x += 8, u += stepU * 8, v += stepV * 8) {
        const __m256i atU = _mm256_srai_epi32(_mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(u)), offsetsU), 8);
        const __m256i atV = _mm256_srai_epi32(_mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(v)), offsetsV), 8);
        const __m256i clampedU = _mm256_min_epi32(_mm256_max_epi32(atU, zero), lastU);
        const __m256i clampedV = _mm256_min_epi32(_mm256_max_epi32(atV, zero), lastV);
        const __m256i shareU = _mm256_and_si256(clampedU, fraction);
        const __m256i shareV = _mm256_and_si256(clampedV, fraction);
        const __m256i column = _mm256_srli_epi32(clampedU, 8);
        const Quad quad = isAlongRows ? QuadAlongRow(texture, column, clampedV) : std::nullopt;
        const Quad::value_type texelsAt = quad ? *quad : QuadAnywhere(texels, texture.width, column, clampedV);
        const Halves upperLeft = Unpacked(texelsAt[0]);
        const Halves upperRight = Unpacked(texelsAt[1]);
        const Halves lowerLeft = Unpacked(texelsAt[2]);
        const Halves lowerRight = Unpacked(texelsAt[3]);
        const Halves across = SharesOf(shareU);
        const Halves down = SharesOf(shareV);
        Halves texel{Mix(Mix(upperLeft.low, upperRight.low, across.low), Mix(lowerLeft.low, lowerRight.low, across.low),
                         down.low),
                     Mix(Mix(upperLeft.high, upperRight.high, across.high),
                         Mix(lowerLeft.high, lowerRight.high, across.high), down.high)};
        // A clear sample leaves its pixel.
        __m256i kept = _mm256_cmpeq_epi32(_mm256_srli_epi32(Packed(texel), 24), zero);
        if (!isWhite) texel = {Times(texel.low, tints), Times(texel.high, tints)};

        const __m256i under = LoadSome(row + x, end - x);
        const Halves below = Unpacked(under);
        const __m256i drawn = Packed({Over(texel.low, below.low), Over(texel.high, below.high)});
        StoreSome(row + x, end - x, _mm256_blendv_epi8(drawn, under, kept));
    }
    return count;
}

#undef ZQ_WIDE

}  // namespace wide

/// A quantity that changes linearly across a triangle.
template <class Quantity>
struct Gradient {
    Gradient(const std::array<Vec2, 3>& points, Quantity first, Quantity second, Quantity third)
        : origin(points[0]), value(first) {
        const Vec2 along = points[1] - origin;
        const Vec2 across = points[2] - origin;
        const float area = Cross(along, across);
        perX = ((second - first) * across.y - (third - first) * along.y) / area;
        perY = ((third - first) * along.x - (second - first) * across.x) / area;
    }

    Quantity At(Vec2 point) const { return value + perX * (point.x - origin.x) + perY * (point.y - origin.y); }

    Vec2 origin;
    Quantity value;
    Quantity perX;
    Quantity perY;
};

class Triangle {
public:
    Triangle(const std::array<Vec2, 3>& points, const std::array<DrawList::Vertex, 3>& corners, const Bitmap& texture,
             bool isWide)
        : m_points(points),
          m_texture(texture),
          m_isWide(isWide),
          m_texel(points, TexelOf(corners[0]), TexelOf(corners[1]), TexelOf(corners[2])),
          m_tint(points, TintOf(corners[0]), TintOf(corners[1]), TintOf(corners[2])) {
        std::sort(m_points.begin(), m_points.end(), [](Vec2 left, Vec2 right) { return left.y < right.y; });
    }

    /// Covers the pixels whose centres lie inside, so that neighbours neither overlap nor leave a seam. Of those, draws
    /// the ones in the area, each as a drawing of the whole would.
    void Draw(Bitmap& target, const PixelArea& area) const {
        const auto [top, middle, bottom] = m_points;
        const auto firstPixel = [](float edge, int from, int limit) {
            return std::clamp(CeilToInt(edge - 0.5F), from, limit);
        };
        for (int y = firstPixel(top.y, area.top, area.bottom), end = firstPixel(bottom.y, area.top, area.bottom);
             y < end; ++y) {
            const float centre = static_cast<float>(y) + 0.5F;
            const int longSide = firstPixel(EdgeAt(top, bottom, centre), 0, target.width);
            const int shortSide = firstPixel(
                centre < middle.y ? EdgeAt(top, middle, centre) : EdgeAt(middle, bottom, centre), 0, target.width);
            const Span span = SpanOf(std::min(longSide, shortSide), std::max(longSide, shortSide), centre, area);
            if (span.first >= span.end) continue;
            if (span.isEven) {
                DrawEvenSpan(target.Row(y), span);
            } else {
                DrawSpan(target.Row(y), span);
            }
        }
    }

private:
    /// The pixels of one row from `first` up to `end`, with the texel coordinates and tint of the first.
    struct Span {
        int first;
        int end;
        // Texel coordinates with sixteen fractional bits.
        std::int64_t u;
        std::int64_t v;
        std::int64_t stepU;
        std::int64_t stepV;
        bool isEven;
        /// Bounded, where it is even; otherwise see `uneven`.
        Channels tint;
        Floats uneven;
    };

    static float EdgeAt(Vec2 from, Vec2 to, float y) {
        return to.y > from.y ? from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y) : from.x;
    }

    Vec2 TexelOf(const DrawList::Vertex& corner) const {
        return corner.uv * Vec2(m_texture.width, m_texture.height) - 0.5F;
    }

    static Floats TintOf(const DrawList::Vertex& corner) {
        return __builtin_convertvector((Bytes{corner.b, corner.g, corner.r, corner.a}), Floats) + 0.5F;
    }

    Span SpanOf(int first, int end, float y, const PixelArea& area) const {
        const auto fixed = [](float texel) { return std::int64_t{TruncateToInt(texel * 0x1p16)}; };
        const Vec2 start{static_cast<float>(first) + 0.5F, y};
        Span span{.first = first,
                  .end = std::min(end, area.right),
                  .u = fixed(m_texel.At(start).x) + 0x80,
                  .v = fixed(m_texel.At(start).y) + 0x80,
                  .stepU = fixed(m_texel.perX.x),
                  .stepV = fixed(m_texel.perX.y),
                  .isEven = m_tint.perX.x == 0 && m_tint.perX.y == 0 && m_tint.perX.z == 0 && m_tint.perX.w == 0,
                  .tint = {},
                  .uneven = m_tint.At(start)};

        // What lies left of the area is stepped over as it would be drawn, so that the area's pixels come out the same.
        const int skipped = std::max(area.left - first, 0);
        if (skipped > 0) {
            span.u += span.stepU * skipped;
            span.v += span.stepV * skipped;
            for (int x = 0; x < skipped && !span.isEven; ++x) span.uneven += m_tint.perX;
            span.first += skipped;
        }
        if (span.isEven) span.tint = Bounded(span.uneven);
        return span;
    }

    void DrawSpan(Pixel* row, const Span& span) const {
        std::int64_t u = span.u;
        std::int64_t v = span.v;
        Floats tint = span.uneven;
        for (int x = span.first; x < span.end; ++x, u += span.stepU, v += span.stepV, tint += m_tint.perX) {
            const Channels texel = Sample(m_texture, static_cast<int>(u >> 8), static_cast<int>(v >> 8));
            if (texel.w == 0) continue;
            row[x] = Over(Times(texel, Bounded(tint)), row[x]);
        }
    }

    /// Where the tint is the same along the span, as it mostly is. The products of a colour with 255 and with 0 are
    /// exact, which lets a white tint and an opaque colour skip their work with the same outcome.
    void DrawEvenSpan(Pixel* row, const Span& span) const {
        const Channels tint = span.tint;
        const bool isWhite = tint.x == 255 && tint.y == 255 && tint.z == 255 && tint.w == 255;
        int x = span.first;
        const int end = span.end;
        std::int64_t u = span.u;
        std::int64_t v = span.v;
        if (m_isWide) {
            const int drawn = wide::DrawEvenSpan(row, m_texture, x, end, u, v, span.stepU, span.stepV, tint);
            x += drawn;
            u += span.stepU * drawn;
            v += span.stepV * drawn;
        }
        for (; x < end; ++x, u += span.stepU, v += span.stepV) {
            const Channels texel = Sample(m_texture, static_cast<int>(u >> 8), static_cast<int>(v >> 8));
            if (texel.w == 0) continue;
            const Channels source = isWhite ? texel : Times(texel, tint);
            row[x] = source.w == 255 ? Pack(source) : Over(source, row[x]);
        }
    }

    static Channels Bounded(Floats tint) {
        return __builtin_convertvector(
            __builtin_elementwise_min(__builtin_elementwise_max(tint, Floats(0)), Floats(255)), Channels);
    }

    static Pixel Over(Channels source, Pixel under) { return Pack(source + Times(Unpack(under), 255 - source.wwww)); }

    std::array<Vec2, 3> m_points;
    const Bitmap& m_texture;
    bool m_isWide;
    Gradient<Vec2> m_texel;
    Gradient<Floats> m_tint;
};

bool Overlap(const PixelArea& one, const PixelArea& other) {
    return one.left < other.right && other.left < one.right && one.top < other.bottom && other.top < one.bottom;
}

}  // namespace

bool HasWideSpans() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

PixelArea Bounds(std::span<const Vec2> points) {
    Vec2 low = points[0];
    Vec2 high = points[0];
    for (const Vec2 point : points) {
        low = Vec2(std::min(low.x, point.x), std::min(low.y, point.y));
        high = Vec2(std::max(high.x, point.x), std::max(high.y, point.y));
    }
    // A pixel is drawn when its centre lies inside, so these hold every one that may be, with a pixel to spare.
    static constexpr float kFarthest = 1 << 24;
    const auto bound = [](float edge) {
        return static_cast<int>(std::isnan(edge) ? 0 : std::clamp(edge, -kFarthest, kFarthest));
    };
    return {bound(std::floor(low.x)) - 1, bound(std::floor(low.y)) - 1, bound(std::ceil(high.x)) + 1,
            bound(std::ceil(high.y)) + 1};
}

void Rasterise(const DrawList& list, Bitmap& target) {
    const PixelArea whole{0, 0, target.width, target.height};
    Rasterise(list, target, std::span(&whole, 1));
}

void Rasterise(const DrawList& list, Bitmap& target, std::span<const PixelArea> areas, const Layers& layers) {
    std::vector<PixelArea> within;
    for (const PixelArea& area : areas) {
        const PixelArea bounded{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, target.width),
                                std::min(area.bottom, target.height)};
        if (bounded.left < bounded.right && bounded.top < bounded.bottom) within.push_back(bounded);
    }

    const bool hasUnder = layers.under && layers.under->width == target.width && layers.under->height == target.height;
    const Color background = list.background * 255;
    const Floats channels{background.b, background.g, background.r, 255};
    const Pixel fill = Pack(__builtin_convertvector(channels + 0.5F, Channels));
    for (const PixelArea& area : within) {
        for (int y = area.top; y < area.bottom; ++y) {
            if (hasUnder) {
                std::copy(layers.under->Row(y) + area.left, layers.under->Row(y) + area.right,
                          target.Row(y) + area.left);
            } else {
                std::fill(target.Row(y) + area.left, target.Row(y) + area.right, fill);
            }
        }
    }
    const std::size_t from = hasUnder ? layers.from : 0;

    const auto plain = std::make_shared<const Bitmap>(1, 1, 0xFFFFFFFF);
    const Vec2 scale = Vec2(target.width, target.height) / list.size;
    const bool isWide = layers.isWide && HasWideSpans();
    for (const DrawList::Batch& batch : list.batches) {
        const std::shared_ptr<const Bitmap> texture = batch.texture ? batch.texture->Pixels() : plain;
        for (int first = batch.first; first < batch.first + batch.count; first += 3) {
            const auto number = static_cast<std::size_t>(first / 3);
            if (number < from) continue;
            if (number >= layers.to) return;
            std::array<DrawList::Vertex, 3> corners;
            std::array<Vec2, 3> points;
            for (int index = 0; index < 3; ++index) {
                corners[index] = list.vertices[list.indices[first + index]];
                points[index] = Vec2(corners[index].position.x, list.size.y - corners[index].position.y) * scale;
            }
            constexpr float kSmallestArea = 1e-4F;
            const float area = std::abs(Cross(points[1] - points[0], points[2] - points[0]));
            if (area <= kSmallestArea || !std::isfinite(area)) continue;
            const PixelArea bounds = Bounds(points);
            std::optional<Triangle> triangle;
            for (const PixelArea& part : within) {
                if (!Overlap(bounds, part)) continue;
                if (!triangle) triangle.emplace(points, corners, *texture, isWide);
                triangle->Draw(target, part);
            }
        }
    }
}

}  // namespace zq
