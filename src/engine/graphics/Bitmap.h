#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

/// 0xAARRGGBB with the colour multiplied by the alpha. Such pixels filter without fringes, and one with an alpha of 0
/// adds light; so a single blend rule draws everything.
using Pixel = std::uint32_t;

inline Pixel WithoutColour(Pixel pixel) {
    const Pixel brightness = ((pixel >> 16 & 0xFF) * 77 + (pixel >> 8 & 0xFF) * 150 + (pixel & 0xFF) * 29) >> 8;
    return (pixel & 0xFF000000) | brightness * 0x010101;
}

/// Rows of pixels from the top down.
struct Bitmap {
    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = 0)
        : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, fill) {}

    /// From a PNG or JPEG; nothing for other bytes and for a picture of unreasonable size.
    static std::optional<Bitmap> Decode(std::string_view bytes);
    /// What the file's header claims, without decoding it.
    static std::optional<std::pair<int, int>> PeekSize(std::string_view bytes);
    std::string EncodePng() const;

    Pixel* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const Pixel* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

}  // namespace zq
