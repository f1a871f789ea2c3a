/*
 * Turns progress along an animation into a value on a chosen curve from a start to an end.
 * Evaluate bounds the progress and scales what Shape returns; Shape picks an ease-in curve and
 * mirrors or halves it for the ease-out and ease-in-out variants. Named maps a content name to the
 * enumerator at the same position.
 */
#include "base/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Value.h"

namespace zq::Easing {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Each family is given by its ease-in curve from 0 to 1.
using Curve = float (*)(float);

template <int Exponent>
float Power(float t) {
    return std::pow(t, static_cast<float>(Exponent));
}

float Sine(float t) {
    return 1 - std::cos(t * kPi / 2);
}

float Expo(float t) {
    // At 0 the power alone would give 2^-10, about 0.001, and the value would jump at the start.
    return t == 0 ? 0 : std::exp2(10 * (t - 1));
}

float Circ(float t) {
    return 1 - std::sqrt(1 - t * t);
}

float Bounce(float t) {
    // Four arcs of one parabola, each a quarter as high as the one before.
    const float x = (1 - t) * 2.75F;
    const auto arc = [x](float middle, float halfWidth) { return halfWidth * halfWidth - (x - middle) * (x - middle); };
    // At t = 1, x is 0, the top of the arc of height 1. At t = 0, x is 2.75, the foot of the last
    // arc, which gives 0.
    return x < 1 ? arc(0, 1) : x < 2 ? arc(1.5F, 0.5F) : x < 2.5F ? arc(2.25F, 0.25F) : arc(2.625F, 0.125F);
}

float Back(float t) {
    constexpr float kOvershoot = 1.70158F;
    // Negative until t passes 1.70158 / 2.70158, about 0.63, and 1 at the end.
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float Elastic(float t) {
    constexpr float kPeriod = 0.3F;
    return Expo(t) * std::cos((t - 1) * 2 * kPi / kPeriod);
}

/// A swing about the end that dies away.
float Spring(float t) {
    return 1 - std::pow(1 - t, 3.0F) * std::cos(t * t * 5 * kPi);
}

float Shape(Ease ease, float t) {
    if (ease == Ease::Linear) return t;
    if (ease == Ease::Spring) return Spring(t);

    constexpr Curve kFamilies[] = {Power<2>, Power<3>, Power<4>, Power<5>, Sine, Expo, Circ, Bounce, Back, Elastic};
    // Linear and Spring, 21 and 22, interrupt the groups of three, so later numbers step back by
    // 2: EaseOutBounce, 24, becomes 22, which is family 7, variant 1.
    const auto number = static_cast<std::size_t>(ease) - (ease > Ease::Spring ? 2 : 0);
    // A number outside the enum counts as linear; a negative one becomes huge in the cast and
    // lands here too.
    if (number >= std::size(kFamilies) * 3) return t;
    const Curve in = kFamilies[number / 3];
    switch (number % 3) {
        case 0: return in(t);
        case 1: return 1 - in(1 - t);
        // Two half-size copies meet at 0.5: a quadratic gives 0.125 at 0.25 and 0.875 at 0.75.
        default: return t < 0.5F ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

}  // namespace

// From 1 on, and for NaN, the result is `end` itself, free of rounding. Progress below 0 counts as
// 0, so the curves need only handle 0 to 1.
float Evaluate(Ease ease, float start, float end, float progress) {
    return progress < 1 ? start + (end - start) * Shape(ease, std::max(progress, 0.0F)) : end;
}

Ease Named(const Value& name) {
    // Must keep the order of `Ease`, because the index found is cast straight to it.
    constexpr std::string_view kNames[] = {
        "EaseInQuad",     "EaseOutQuad",     "EaseInOutQuad",  "EaseInCubic", "EaseOutCubic",  "EaseInOutCubic",
        "EaseInQuart",    "EaseOutQuart",    "EaseInOutQuart", "EaseInQuint", "EaseOutQuint",  "EaseInOutQuint",
        "EaseInSine",     "EaseOutSine",     "EaseInOutSine",  "EaseInExpo",  "EaseOutExpo",   "EaseInOutExpo",
        "EaseInCirc",     "EaseOutCirc",     "EaseInOutCirc",  "Linear",      "Spring",        "EaseInBounce",
        "EaseOutBounce",  "EaseInOutBounce", "EaseInBack",     "EaseOutBack", "EaseInOutBack", "EaseInElastic",
        "EaseOutElastic", "EaseInOutElastic"};
    const auto* found = std::find(std::begin(kNames), std::end(kNames), name.Text());
    if (found == std::end(kNames)) throw ContentError(name, "no such easing curve");
    return static_cast<Ease>(found - std::begin(kNames));
}

}  // namespace zq::Easing
