#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Math.h"

namespace zq {

struct Bitmap;
class FieldSource;
class Texture;

using TexturePtr = std::shared_ptr<const Texture>;

/// An immutable picture. It needs no renderer to exist: the renderer uploads it when it is first drawn.
/// Texture coordinates run from (0, 0) at the bottom left to (1, 1) at the top right.
class Texture {
public:
    /// The packaged picture "textures/PATH", in the resolution that suits the window; null when there is none.
    static TexturePtr Load(std::string_view path);
    /// The same for any packaged PNG, named without its extension. Nothing is read until it is needed.
    static TexturePtr Packaged(std::string resource);
    /// Decodes a PNG or JPEG from outside; null when the bytes are no picture or an unreasonably large one.
    static TexturePtr FromBytes(std::string_view bytes);
    static TexturePtr FromBitmap(Bitmap bitmap);

    /// The size at the reference resolution, which is its natural size in UI units.
    int Width() const;
    int Height() const;

    /// Never empty. A packaged picture answers its finer version once the window is larger than the reference.
    std::shared_ptr<const Bitmap> Pixels() const;
    /// Changes whenever `Pixels` would answer something else.
    int Resolution() const;
    /// Lets a packaged picture forget its pixels, which it can read again.
    void ReleasePixels() const;

    /// A copy of the present pixels without their colour.
    TexturePtr Greyed() const;
    std::string EncodePng() const;

private:
    Texture() = default;
    void ReadSize() const;

    std::string m_resource;
    bool m_hasFinerVersion = false;
    mutable int m_width = 0;
    mutable int m_height = 0;
    mutable int m_loadedResolution = 1;
    mutable std::shared_ptr<const Bitmap> m_pixels;
};

/// In content, the path of a packaged picture, which must exist.
void ReadField(const FieldSource& source, TexturePtr& field);

}  // namespace zq
