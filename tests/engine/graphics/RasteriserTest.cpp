/*
 * Compares the rasteriser's two ways of drawing, eight pixels at a time and one at a time, which
 * must agree to the last bit. Random scenes of 40 shapes are drawn both ways, first in full, then
 * as the later triangles over a finished picture of the earlier ones, within a few areas.
 * Textures, shapes and areas come from the seed, so a failing seed can be run again by itself.
 */
#include "engine/graphics/Rasteriser.h"

#include <gtest/gtest.h>

#include "base/Random.h"
#include "engine/graphics/Bitmap.h"
#include "engine/graphics/DrawList.h"

namespace zq::test {
namespace {

constexpr int kWidth = 150;
constexpr int kHeight = 210;
// Twice the size of the bitmap each way, so that one pixel covers two units.
constexpr Vec2 kScreen{300, 420};
constexpr PixelArea kWhole{0, 0, kWidth, kHeight};

/// Opaque, clear and partly clear texels in blocks and single texels, so that samples straddle every kind of edge.
TexturePtr Patchwork(Random& random, int width, int height) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int roll = random.Range(0, 8);
            // Blocks of 4 by 3 texels along diagonals are opaque: texel (0, 0) gives 0 and (4, 6)
            // gives 1 + 2 = 3, both divisible by 3, while (4, 0) gives 1 and goes by the roll.
            const bool isBlock = (x / 4 + y / 3) % 3 == 0;
            const Pixel alpha = isBlock    ? 255
                                : roll < 3 ? 0
                                : roll < 6 ? 255
                                           : static_cast<Pixel>(random.Range(1, 255));
            // Colours are premultiplied, so no channel may exceed the alpha. The upper end of an
            // integer range is left out, hence the 1 added.
            const auto channel = [&] { return static_cast<Pixel>(random.Range(0, static_cast<int>(alpha) + 1)); };
            bitmap.Row(y)[x] = alpha << 24 | channel() << 16 | channel() << 8 | channel();
        }
    }
    return Texture::FromBitmap(std::move(bitmap));
}

/// Quads and triangles of every kind: upright, turned, mirrored, stretched and shrunk, with texture coordinates beyond
/// the edges, and white, coloured, faint and uneven tints, over and under each other.
DrawList Scene(std::uint64_t seed) {
    Random random(seed);
    // Sizes that are no multiple of eight, and one texture narrower than eight texels.
    const std::array<TexturePtr, 3> textures{Patchwork(random, 17, 13), Patchwork(random, 64, 40),
                                             Patchwork(random, 5, 300)};
    DrawList list;
    list.Clear(kScreen, Color{0.1F, 0.2F, 0.3F, 1});
    for (int shape = 0; shape < 40; ++shape) {
        const int kind = random.Range(0, 4);
        // Centres up to 20 units off the screen and half sizes up to 160 make many shapes stick
        // out, so that clipping at the borders is tried as well.
        const Vec2 centre(random.Range(-20.0F, kScreen.x + 20), random.Range(-20.0F, kScreen.y + 20));
        const Vec2 half(random.Range(2.0F, 160.0F), random.Range(2.0F, 160.0F));
        const float turn = kind == 1 ? random.Range(0.0F, 6.3F) : 0;
        const Vec2 across(std::cos(turn) * half.x, std::sin(turn) * half.x);
        const Vec2 up(-std::sin(turn) * half.y, std::cos(turn) * half.y);
        // Coordinates run from -0.2 up to 1.4, past both edges of the texture.
        Vec2 low(random.Range(-0.2F, 0.6F), random.Range(-0.2F, 0.6F));
        Vec2 high(low.x + random.Range(0.05F, 0.8F), low.y + random.Range(0.05F, 0.8F));
        if (kind == 2) std::swap(low.x, high.x);
        // One roll in four gives plain white, one an opaque colour and two any alpha, 0 included.
        // The parts stay at or below the alpha here too.
        const auto tint = [&] {
            const int roll = random.Range(0, 4);
            const auto alpha = static_cast<std::uint8_t>(roll < 2 ? 255 : random.Range(0, 256));
            if (roll == 0) return std::array<std::uint8_t, 4>{255, 255, 255, 255};
            const auto part = [&] { return static_cast<std::uint8_t>(random.Range(0, alpha + 1)); };
            return std::array<std::uint8_t, 4>{part(), part(), part(), alpha};
        };
        const auto corner = [&](Vec2 position, Vec2 uv, const std::array<std::uint8_t, 4>& colour) {
            return DrawList::Vertex{position, uv, colour[0], colour[1], colour[2], colour[3]};
        };
        const std::array<std::uint8_t, 4> even = tint();
        const bool isUneven = kind == 3;
        std::vector<DrawList::Vertex> corners{
            corner(centre - across - up, {low.x, high.y}, even),
            corner(centre + across - up, {high.x, high.y}, isUneven ? tint() : even),
            corner(centre + across + up, {high.x, low.y}, even),
        };
        // One shape in three stays a triangle.
        if (random.Range(0, 3) > 0) corners.push_back(corner(centre - across + up, low, isUneven ? tint() : even));
        const int texture = random.Range(0, 4);
        list.Add(texture == 3 ? nullptr : textures.at(texture), corners);
    }
    return list;
}

// Bands from top to bottom, each starting at or below the end of the one before, so that they
// never overlap. A band is at least one row high, which ends the loop. The sides may lie beyond
// the bitmap, from -5 on the left to past 150 on the right, and are left for the rasteriser to
// cut.
std::vector<PixelArea> Areas(Random& random) {
    std::vector<PixelArea> areas;
    for (int top = 0; top < kHeight;) {
        const int bottom = std::min(kHeight, top + random.Range(1, 60));
        const int left = random.Range(-5, kWidth / 2);
        areas.push_back({left, top, left + random.Range(1, kWidth), bottom});
        top = bottom + random.Range(0, 20);
    }
    return areas;
}

// Both bitmaps must have the same size.
int Differing(const Bitmap& one, const Bitmap& other) {
    int differing = 0;
    for (std::size_t at = 0; at < one.pixels.size(); ++at) differing += one.pixels[at] != other.pixels[at];
    return differing;
}

TEST(Rasteriser, EightPixelsAtATimeGiveTheSamePixelsAsOneAtATimeInAWholeDrawingAndInAreasOverAKeptPicture) {
    // Without the vector instructions, eight at a time is one at a time, and the comparison would show nothing.
    ASSERT_TRUE(HasWideSpans()) << "this processor draws one pixel at a time";
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        const DrawList list = Scene(seed);
        Bitmap wide(kWidth, kHeight);
        Bitmap each(kWidth, kHeight);
        Rasterise(list, wide);
        Rasterise(list, each, std::span(&kWhole, 1), {.isWide = false});
        ASSERT_EQ(Differing(wide, each), 0) << "seed " << seed;

        // A picture of the first triangles under the rest, redrawn in areas, as the window does between frames.
        Random random(seed);
        // Counted in triangles, three indices to each, and below their number, so that at least
        // one is left to draw on top. With 0 the picture underneath is the bare background.
        const auto from = static_cast<std::size_t>(random.Range(0, static_cast<int>(list.indices.size() / 3)));
        Bitmap under(kWidth, kHeight);
        Rasterise(list, under, std::span(&kWhole, 1), {.to = from, .isWide = false});
        const std::vector<PixelArea> areas = Areas(random);
        // Both start with the same colour, which is to remain outside the areas. If one way of
        // drawing strays over an area's border and the other does not, the comparison shows it.
        Bitmap wideAreas(kWidth, kHeight, 0xFF123456);
        Bitmap eachArea(kWidth, kHeight, 0xFF123456);
        // The picture underneath was drawn one pixel at a time for both, so a difference can come
        // only from this pass.
        Rasterise(list, wideAreas, areas, {.from = from, .under = &under});
        Rasterise(list, eachArea, areas, {.from = from, .under = &under, .isWide = false});
        ASSERT_EQ(Differing(wideAreas, eachArea), 0) << "in areas, seed " << seed;
    }
}

}  // namespace
}  // namespace zq::test
