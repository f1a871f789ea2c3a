#pragma once

#include "engine/graphics/Texture.h"
#include "engine/ui/widgets/Widget.h"

namespace zq {

/// A whole texture, or a part of one: backgrounds, flags and downloaded images.
class Picture : public Widget {
public:
    static void Describe(Schema<Picture>& schema);  // A widget's fields, and: texture, uv

    const TexturePtr& Image() const;
    /// Null draws nothing.
    void SetImage(TexturePtr image);

    Rect UvRect() const;
    void SetUvRect(Rect uv);

    void UseNativeSize();
};

}  // namespace zq
