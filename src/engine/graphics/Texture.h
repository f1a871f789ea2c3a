#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Math.h"

namespace zq {

class FieldSource;
class Texture;

using TexturePtr = std::shared_ptr<const Texture>;

/// An immutable picture. It needs no renderer to exist: the renderer uploads it when it is first drawn.
/// Texture coordinates run from (0, 0) at the bottom left to (1, 1) at the top right.
class Texture {
public:
    /// The packaged picture "textures/PATH", in the resolution that suits the window; null when there is none.
    static TexturePtr Load(std::string_view path);
    /// Decodes a PNG or JPEG from outside; null when the bytes are no picture or an unreasonably large one.
    static TexturePtr FromBytes(std::string_view bytes);

    /// The size at the reference resolution, which is its natural size in UI units.
    int Width() const;
    int Height() const;

    std::string EncodePng() const;
};

/// In content, the path of a packaged picture, which must exist.
void ReadField(const FieldSource& source, TexturePtr& field);

}  // namespace zq
