#include "engine/graphics/Bitmap.h"

#include <memory>

#include <SDL_image.h>
#include <cairo.h>

namespace zq {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Size = std::pair<int, int>;

constexpr std::uint32_t kLongestSide = 4096;

std::uint32_t BigEndian(std::string_view bytes) {
    std::uint32_t number = 0;
    for (const char byte : bytes) number = number << 8 | static_cast<unsigned char>(byte);
    return number;
}

std::optional<Size> IfReasonable(std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0 || width > kLongestSide || height > kLongestSide) return std::nullopt;
    return Size(width, height);
}

/// Walks the segments up to the frame header.
std::optional<Size> JpegSize(std::string_view bytes) {
    for (std::size_t at = 2; at + 9 <= bytes.size() && bytes[at] == '\xFF';
         at += 2 + BigEndian(bytes.substr(at + 2, 2))) {
        const std::uint32_t marker = BigEndian(bytes.substr(at + 1, 1));
        if (marker >= 0xC0 && marker <= 0xC2) {
            return IfReasonable(BigEndian(bytes.substr(at + 7, 2)), BigEndian(bytes.substr(at + 5, 2)));
        }
        if (marker != 0xC4 && (marker < 0xDB || marker == 0xFF)) break;
    }
    return std::nullopt;
}

/// The decoder does not notice the end of its bytes, and would go round for ever in a PNG that was cut short.
bool IsCutShortPng(std::string_view bytes) {
    constexpr std::size_t kSignatureSize = 8;
    constexpr std::size_t kChunkFrameSize = 12;
    if (!bytes.starts_with("\x89PNG")) return false;
    for (std::size_t at = kSignatureSize; at + kChunkFrameSize <= bytes.size();) {
        const bool isLast = bytes.substr(at + 4, 4) == "IEND";
        at += kChunkFrameSize + BigEndian(bytes.substr(at, 4));
        if (isLast) return at > bytes.size();
    }
    return true;
}

}  // namespace

std::optional<Size> Bitmap::PeekSize(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xD8")) return JpegSize(bytes);
    if (!bytes.starts_with("\x89PNG") || bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    return IfReasonable(BigEndian(bytes.substr(16, 4)), BigEndian(bytes.substr(20, 4)));
}

std::optional<Bitmap> Bitmap::Decode(std::string_view bytes) {
    if (!PeekSize(bytes) || IsCutShortPng(bytes)) return std::nullopt;
    Surface surface(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1), SDL_FreeSurface);
    if (surface) surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface) return std::nullopt;

    Bitmap bitmap(surface->w, surface->h);
    SDL_PremultiplyAlpha(bitmap.width, bitmap.height, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch,
                         SDL_PIXELFORMAT_ARGB8888, bitmap.pixels.data(), bitmap.width * 4);
    return bitmap;
}

std::string Bitmap::EncodePng() const {
    auto* data = reinterpret_cast<unsigned char*>(const_cast<Pixel*>(pixels.data()));
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, width * 4),
        cairo_surface_destroy);
    const auto append = [](void* png, const unsigned char* bytes, unsigned count) {
        static_cast<std::string*>(png)->append(reinterpret_cast<const char*>(bytes), count);
        return CAIRO_STATUS_SUCCESS;
    };
    std::string png;
    cairo_surface_write_to_png_stream(surface.get(), append, &png);
    return png;
}

}  // namespace zq
