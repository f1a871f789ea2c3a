#pragma once

#include "engine/graphics/Atlas.h"
#include "engine/ui/widgets/Widget.h"

namespace zq {

/// A picture from an atlas. One that was never given a size has that of its picture, also after the picture changes.
/// A picture with borders is stretched in nine slices.
class Sprite : public Widget {
public:
    /// A widget's fields, and: sprite, fill, fillDirection (right, left, up, down, clockwise), grey, additive.
    /// A negative scale mirrors it.
    static void Describe(Schema<Sprite>& schema);

    const SpriteImage& Image() const { return m_image; }
    void SetImage(SpriteImage image);
    const std::string& SpriteName() const { return m_image.name; }
    /// Keeps the atlas.
    void SetSpriteName(std::string name) { SetImage({m_image.atlas, std::move(name)}); }
    /// Keeps the name.
    void SetAtlas(std::string atlas) { SetImage({std::move(atlas), m_image.name}); }

    /// The share that is drawn, from 0 to 1.
    float Fill() const { return m_fill; }
    void SetFill(float amount);

    bool IsGrey() const { return m_isGrey; }
    void SetGrey(bool grey) { m_isGrey = grey; }

private:
    enum class FillDirection { Right, Left, Up, Down, Clockwise };

    Vec2 NaturalSize() const override;
    void Draw(Canvas& canvas) const override;
    Rect FilledRect() const;
    void DrawSector(Canvas& canvas, const AtlasRegion& region, Blend blend) const;

    SpriteImage m_image;
    const AtlasRegion* m_region = nullptr;
    float m_fill = 1;
    FillDirection m_fillDirection = FillDirection::Right;
    bool m_isGrey = false;
    bool m_isAdditive = false;
};

}  // namespace zq
