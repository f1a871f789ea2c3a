#pragma once

namespace zq {

class Value;

namespace Easing {

/// Content may store these as numbers, so their order is fixed.
enum class Ease {
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    Linear,
    Spring,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
};

/// Where the curve from `start` to `end` stands at a progress from 0 to 1.
float Evaluate(Ease ease, float start, float end, float progress);

/// From the enumerator's name. Throws `ContentError` for any other text.
Ease Named(const Value& name);

}  // namespace Easing
}  // namespace zq
