#pragma once

#include <array>

#include "engine/graphics/Atlas.h"
#include "engine/scene/Behaviour.h"

namespace zq {

class Sprite;

/// A number made of digit sprites, centred on its object, so that a board full of them is drawn in one batch.
/// A digit's pixel is a hundredth of the object's unit.
class ImageNumber final : public Behaviour {
public:
    static void Describe(Schema<ImageNumber>& schema);

    /// Shows ten times the number, and 0 for anything below 1.
    void SetNumber(int number);
    void SetSort(int depth);
    void SetColor(Color tint);

    /// What is shown.
    std::int64_t value = 0;

private:
    Sprite& Digit(std::size_t place);

    std::array<SpriteImage, 10> numbers;
    int sort = 0;
    Color color;
    /// A longer number is squeezed into the room of this many digits; 0 for no limit.
    int m_roomForDigits = 0;
    /// From the units upwards.
    std::vector<Ref<Sprite>> imgFonts;
};

}  // namespace zq
