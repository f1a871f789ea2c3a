#pragma once

#include "engine/graphics/Atlas.h"
#include "engine/ui/widgets/Widget.h"

namespace zq {

/// A picture from an atlas. One that was never given a size has that of its picture, also after the picture changes.
/// A picture with borders is stretched in nine slices.
class Sprite : public Widget {
public:
    /// A widget's fields, and: sprite, fill, fillDirection (right, left, up, down, clockwise), grey, additive, tiled,
    /// flipX, flipY.
    static void Describe(Schema<Sprite>& schema);

    const SpriteImage& Image() const;
    void SetImage(SpriteImage image);
    const std::string& SpriteName() const { return Image().name; }
    /// Keeps the atlas.
    void SetSpriteName(std::string name);
    /// Keeps the name.
    void SetAtlas(std::string atlas);

    void UseNativeSize();

    /// The share that is drawn, from 0 to 1.
    float Fill() const;
    void SetFill(float amount);

    bool IsGrey() const;
    void SetGrey(bool grey);
};

}  // namespace zq
