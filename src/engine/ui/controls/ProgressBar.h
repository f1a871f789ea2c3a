#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handler.h"

namespace zq {

/// Shows a fraction by the length of a sprite, and optionally by the place of a thumb.
class ProgressBar : public Behaviour {
public:
    /// value, steps (the number of positions; 0 for any), foreground (a sprite, sized for the value 1), thumb, change.
    static void Describe(Schema<ProgressBar>& schema);

    float Fraction() const;
    /// Clamped to 0..1 and snapped to the steps. Runs `onChange` when the value changes.
    void SetFraction(float value);
    int Steps() const;
    void SetSteps(int steps);

    HandlerList onChange;
};

}  // namespace zq
