/*
 * Turns PNG and JPEG files into premultiplied pixels, and pixels back into PNG. Decode first has
 * PeekSize read the header, so an unknown format or an excessive size is refused before a decoder
 * runs or memory is reserved. Cairo then reads PNG and SDL_image reads JPEG. Cairo's ARGB32 has
 * the layout of Pixel, so it can work directly in a bitmap's memory.
 */
#include "engine/graphics/Bitmap.h"

#include <memory>

#include <SDL_image.h>
#include <cairo.h>

namespace zq {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using CairoSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Size = std::pair<int, int>;

constexpr std::string_view kJpegStart = "\xFF\xD8";
// At four bytes a pixel, this limits a picture to 64 MiB.
constexpr std::uint32_t kLongestSide = 4096;

std::uint32_t BigEndian(std::string_view bytes) {
    std::uint32_t number = 0;
    // The cast keeps bytes above 0x7F from turning negative. The bytes 01 2C give 300.
    for (const char byte : bytes) number = number << 8 | static_cast<unsigned char>(byte);
    return number;
}

std::optional<Size> IfReasonable(std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0 || width > kLongestSide || height > kLongestSide) return std::nullopt;
    return Size(width, height);
}

/// Walks the segments up to the frame header.
std::optional<Size> JpegSize(std::string_view bytes) {
    // A segment is FF, a marker and a length that counts its own two bytes but not the marker.
    // With a length of 16, the segment at 2 is followed by one at 20. Nine bytes must be left, as
    // the frame header is read that far.
    for (std::size_t at = 2; at + 9 <= bytes.size() && bytes[at] == '\xFF';
         at += 2 + BigEndian(bytes.substr(at + 2, 2))) {
        const std::uint32_t marker = BigEndian(bytes.substr(at + 1, 1));
        if (marker >= 0xC0 && marker <= 0xC2) {
            // One byte of precision follows the length, then the height, and only then the width.
            return IfReasonable(BigEndian(bytes.substr(at + 7, 2)), BigEndian(bytes.substr(at + 5, 2)));
        }
        // Tables, application data and comments are skipped; at other markers, such as the start
        // of the scan, the search ends.
        if (marker != 0xC4 && (marker < 0xDB || marker == 0xFF)) break;
    }
    return std::nullopt;
}

/// A surface that works on the bitmap's own pixels.
CairoSurface SurfaceOn(const Bitmap& bitmap) {
    // The surface does not own these pixels, so the bitmap must outlive it.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<Pixel*>(bitmap.pixels.data()));
    return {
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height, bitmap.width * 4),
        cairo_surface_destroy};
}

/// Not through SDL, which takes twice as long and never returns from a file that was cut short.
std::optional<Bitmap> DecodePng(std::string_view bytes, Size size) {
    const auto take = [](void* source, unsigned char* target, unsigned count) {
        auto& rest = *static_cast<std::string_view*>(source);
        // A file that was cut short ends here with an error. Otherwise the view shrinks by what
        // was read, so the next call continues from there.
        if (count > rest.size()) return CAIRO_STATUS_READ_ERROR;
        rest.remove_prefix(rest.copy(reinterpret_cast<char*>(target), count));
        return CAIRO_STATUS_SUCCESS;
    };
    const CairoSurface decoded(cairo_image_surface_create_from_png_stream(take, &bytes), cairo_surface_destroy);
    if (cairo_surface_status(decoded.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;

    Bitmap bitmap(size.first, size.second);
    // The context holds its own reference to the surface, so the temporary may go.
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(SurfaceOn(bitmap).get()),
                                                                   cairo_destroy);
    // Replaces the pixels, alpha included, instead of blending over them.
    cairo_set_operator(cairo.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cairo.get(), decoded.get(), 0, 0);
    cairo_paint(cairo.get());
    return bitmap;
}

std::optional<Bitmap> DecodeJpeg(std::string_view bytes) {
    // The closing 1 has SDL_image close the stream, also when loading fails.
    const Surface surface(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1),
                          SDL_FreeSurface);
    if (!surface) return std::nullopt;
    Bitmap bitmap(surface->w, surface->h);
    const int failure =
        SDL_ConvertPixels(bitmap.width, bitmap.height, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_ARGB8888, bitmap.pixels.data(), bitmap.width * 4);
    if (failure) return std::nullopt;
    return bitmap;
}

}  // namespace

std::optional<Size> Bitmap::PeekSize(std::string_view bytes) {
    if (bytes.starts_with(kJpegStart)) return JpegSize(bytes);
    // The signature takes 8 bytes and the chunk length 4, so the chunk's name is at 12, the width
    // at 16 and the height at 20.
    if (!bytes.starts_with("\x89PNG") || bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    return IfReasonable(BigEndian(bytes.substr(16, 4)), BigEndian(bytes.substr(20, 4)));
}

std::optional<Bitmap> Bitmap::Decode(std::string_view bytes) {
    const std::optional<Size> size = PeekSize(bytes);
    if (!size) return std::nullopt;
    return bytes.starts_with(kJpegStart) ? DecodeJpeg(bytes) : DecodePng(bytes, *size);
}

std::string Bitmap::EncodePng() const {
    const auto append = [](void* png, const unsigned char* bytes, unsigned count) {
        static_cast<std::string*>(png)->append(reinterpret_cast<const char*>(bytes), count);
        return CAIRO_STATUS_SUCCESS;
    };
    std::string png;
    cairo_surface_write_to_png_stream(SurfaceOn(*this).get(), append, &png);
    return png;
}

}  // namespace zq
