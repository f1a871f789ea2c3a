#pragma once

#include "engine/graphics/Texture.h"
#include "engine/ui/widgets/Widget.h"

namespace zq {

/// A whole texture, or a part of one: backgrounds, flags and downloaded images.
class Picture : public Widget {
public:
    static void Describe(Schema<Picture>& schema);  // A widget's fields, and: texture, uv

    const TexturePtr& Image() const { return m_image; }
    /// Null draws nothing.
    void SetImage(TexturePtr image) { m_image = std::move(image); }

    Rect UvRect() const { return m_uv; }
    void SetUvRect(Rect uv) { m_uv = uv; }

private:
    Vec2 NaturalSize() const override;
    void Draw(Canvas& canvas) const override;

    TexturePtr m_image;
    Rect m_uv{Vec2(0), Vec2(1)};
};

}  // namespace zq
