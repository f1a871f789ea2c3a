/*
 * Hands out shared pictures that come either from a packaged file, read on demand, or from pixels
 * given at creation. A packaged one starts with just its resource name; the first question about
 * size reads the size, and the first call for pixels decodes the file. Those results sit in
 * mutable members behind a const interface, without a lock.
 */
#include "engine/graphics/Texture.h"

#include <tuple>

#include "base/Log.h"
#include "engine/graphics/Bitmap.h"
#include "engine/graphics/PictureCache.h"
#include "engine/scene/FieldSource.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Screen.h"

namespace zq {

TexturePtr Texture::Load(std::string_view path) {
    return Packaged("textures/" + std::string(path));
}

TexturePtr Texture::Packaged(std::string resource) {
    if (!Resources::Has(resource + ".png")) return nullptr;
    // The cache holds weak references, so it keeps no picture alive; an expired entry is filled
    // again in place.
    std::weak_ptr<const Texture>& cached = PictureCache::Current().textures[resource];
    if (TexturePtr known = cached.lock()) return known;

    const std::shared_ptr<Texture> texture(new Texture);
    texture->m_hasFinerVersion = Resources::Has(resource + "@2x.png");
    texture->m_resource = std::move(resource);
    cached = texture;
    return texture;
}

TexturePtr Texture::FromBytes(std::string_view bytes) {
    std::optional<Bitmap> bitmap = Bitmap::Decode(bytes);
    return bitmap ? FromBitmap(std::move(*bitmap)) : nullptr;
}

TexturePtr Texture::FromBitmap(Bitmap bitmap) {
    if (bitmap.pixels.empty()) return nullptr;
    const std::shared_ptr<Texture> texture(new Texture);
    texture->m_width = bitmap.width;
    texture->m_height = bitmap.height;
    texture->m_pixels = std::make_shared<const Bitmap>(std::move(bitmap));
    return texture;
}

int Texture::Width() const {
    ReadSize();
    return m_width;
}

int Texture::Height() const {
    ReadSize();
    return m_height;
}

void Texture::ReadSize() const {
    // A width of 0 means that the size has not been read. An unreadable file counts as 1 by 1,
    // which also stops further attempts.
    if (m_width > 0) return;
    const auto size = Bitmap::PeekSize(Resources::TryRead(m_resource + ".png").value_or(""));
    std::tie(m_width, m_height) = size.value_or(std::pair(1, 1));
}

int Texture::Resolution() const {
    // A slight stretch is not worth four times the pixels.
    constexpr float kFinerAbove = 1.1F;
    return m_hasFinerVersion && Screen::PixelScale() > kFinerAbove ? 2 : 1;
}

std::shared_ptr<const Bitmap> Texture::Pixels() const {
    // A picture made from a bitmap has no finer version, so its resolution stays 1 and it returns
    // here without looking for a file.
    if (m_pixels && m_loadedResolution == Resolution()) return m_pixels;

    m_loadedResolution = Resolution();
    const std::string file = m_resource + (m_loadedResolution == 2 ? "@2x.png" : ".png");
    std::optional<Bitmap> bitmap = Bitmap::Decode(Resources::TryRead(file).value_or(""));
    if (!bitmap) Log::Error("The picture \"{}\" is damaged", file);
    // A damaged file leaves a 1 by 1 bitmap, so callers get no null and the error is not logged at
    // each call.
    m_pixels = std::make_shared<const Bitmap>(std::move(bitmap).value_or(Bitmap(1, 1)));
    return m_pixels;
}

void Texture::ReleasePixels() const {
    // Without a resource the pixels could not be read again, so they stay.
    if (!m_resource.empty()) m_pixels.reset();
}

TexturePtr Texture::Greyed() const {
    Bitmap grey = *Pixels();
    for (Pixel& pixel : grey.pixels) pixel = WithoutColour(pixel);
    return FromBitmap(std::move(grey));
}

std::string Texture::EncodePng() const {
    return Pixels()->EncodePng();
}

void ReadField(const FieldSource& source, TexturePtr& field) {
    const std::string& path = source.Content().Text();
    field = path.empty() ? nullptr : Texture::Load(path);
    if (!field && !path.empty()) throw ContentError(source.Content(), "no such texture");
}

}  // namespace zq
