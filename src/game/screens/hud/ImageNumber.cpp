/*
 * Lays a number out as a row of digit sprites that are created on demand and then reused.
 * `SetNumber` works in two passes: the first sets images and sizes and sums up the width, the
 * second places the digits from the right edge leftwards. The depth and tint are stored too, so
 * digits created later match the present ones.
 */
#include "game/screens/hud/ImageNumber.h"

#include <algorithm>

#include "engine/scene/Schema.h"
#include "engine/ui/tweens/Tween.h"
#include "engine/ui/widgets/Sprite.h"

namespace zq {
namespace {

constexpr float kUnitsPerPixel = 0.01F;
/// Digits are drawn larger than they are spaced, so their pictures have blank margins.
constexpr float kDigitScale = 1.2F;

}  // namespace

ZQ_BEHAVIOUR(ImageNumber);

void ImageNumber::Describe(Schema<ImageNumber>& schema) {
    schema.Field(ZQ_MEMBER(numbers));
    schema.Field(ZQ_MEMBER(sort));
    schema.Field("roomForDigits", &ImageNumber::m_roomForDigits);
}

void ImageNumber::SetNumber(int number) {
    // The 64-bit factor widens the product before it can overflow: 300,000,000 becomes
    // 3,000,000,000, too large for 32 bits.
    value = std::max(number, 0) * std::int64_t{10};
    const std::string digits = std::to_string(value);
    const auto count = static_cast<float>(digits.size());
    // Five digits in a room for four shrink to 0.8 of their size; the cap of 1 keeps shorter
    // numbers from being stretched.
    const float squeeze = m_roomForDigits > 0 ? std::min(static_cast<float>(m_roomForDigits) / count, 1.0F) : 1;

    float width = 0;
    for (std::size_t place = 0; place < digits.size(); ++place) {
        Sprite& digit = Digit(place);
        // Place 0 is the units, so the text is read from its end: for "120", place 0 takes '0' and
        // place 2 takes '1'.
        digit.SetImage(numbers[digits[digits.size() - 1 - place] - '0']);
        digit.SetSize(digit.Image().NativeSize() * kUnitsPerPixel * squeeze);
        width += digit.Width();
    }
    // Three digits, each 0.2 wide, start from 0.3 and get their centres at 0.2, 0 and -0.2.
    float right = width / 2;
    for (std::size_t place = 0; place < imgFonts.size(); ++place) {
        Sprite& digit = *imgFonts[place];
        // Digits left over from a longer number are hidden, not destroyed.
        digit.Object().SetActive(place < digits.size());
        digit.Object().SetLocalPosition(right - digit.Width() / 2, 0);
        right -= digit.Width();
    }
}

Sprite& ImageNumber::Digit(std::size_t place) {
    // Places must be asked for in ascending order, because a new digit goes to the end of the
    // list.
    if (place < imgFonts.size()) return *imgFonts[place];

    const Ref<SceneObject> object = SceneObject::Create(std::to_string(place), Object());
    object->SetLocalScale({kDigitScale, kDigitScale, 1});
    Sprite& digit = *imgFonts.emplace_back(object->Add<Sprite>());
    digit.SetDepth(sort);
    digit.SetTint(color);

    // For those who fade the number.
    auto fade = std::make_unique<TweenAlpha>();
    fade->SetEnabled(false);
    fade->from = 1;
    fade->delay = 0.15F;
    fade->duration = 0.05F;
    object->Attach(std::move(fade));
    return digit;
}

void ImageNumber::SetSort(int depth) {
    sort = depth;
    for (const Ref<Sprite>& digit : imgFonts) digit->SetDepth(sort);
}

void ImageNumber::SetColor(Color tint) {
    color = tint;
    for (const Ref<Sprite>& digit : imgFonts) digit->SetTint(color);
}

}  // namespace zq
