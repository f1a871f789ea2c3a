#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handler.h"

namespace zq {

class Sprite;

/// Shows a fraction by the length of a sprite, and optionally by the place of a thumb.
class ProgressBar : public Behaviour {
public:
    /// value, steps (the number of positions; 0 for any), foreground (a sprite with its pivot on the left, sized for
    /// the value 1), thumb (a child that runs along the widget of this object), change.
    static void Describe(Schema<ProgressBar>& schema);

    float Fraction() const { return m_value; }
    /// Clamped to 0..1 and snapped to the steps. Runs `onChange` when the value changes.
    void SetFraction(float value);
    int Steps() const { return m_steps; }
    void SetSteps(int steps) { m_steps = steps; }

    HandlerList onChange;

private:
    void OnCreate() override { Show(); }
    void Show();

    float m_value = 0;
    int m_steps = 0;
    Ref<Sprite> m_foreground;
    std::optional<float> m_fullWidth;
    Ref<SceneObject> m_thumb;
};

}  // namespace zq
