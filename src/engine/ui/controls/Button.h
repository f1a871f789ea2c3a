#pragma once

#include <array>

#include "engine/graphics/Atlas.h"
#include "engine/ui/controls/Control.h"

namespace zq {

class Widget;

/// A control that answers the pointer: it lights under it, sinks when pressed and dims while disabled.
class Button : public Control {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    /// A control's fields, and: target (the widget to tint; its own by default), the tints normal, hover, pressed and
    /// disabled, pressedSprite (shown on the target while pressed), face (an object that moves down by `sink`).
    static void Describe(Schema<Button>& schema);

    /// Multiplies the tint that the target had when the button was created.
    Color StateColor(State state) const { return m_colors[static_cast<int>(state)]; }
    void SetStateColor(State state, Color color);

protected:
    void OnCreate() override;

private:
    template <State Which>
    void SetColorOf(Color color) {
        SetStateColor(Which, color);
    }
    void OnEnable() override;
    void OnDisable() override;
    void OnPointer(bool isOver, bool isHeld) override;
    void Show(State state);

    Ref<Widget> m_target;
    /// A tint can only darken, so a button rests a little dim in order to light up.
    std::array<Color, 4> m_colors{Color{0.94F, 0.94F, 0.96F, 1}, kWhite, Color{0.88F, 0.88F, 0.92F, 1},
                                  Color{0.7F, 0.7F, 0.8F, 0.45F}};
    std::optional<Color> m_ownTint;
    /// The pressed picture, or the normal one while that is shown.
    SpriteImage m_otherImage;
    Ref<SceneObject> m_face;
    float m_sink = 4;
    State m_state = State::Normal;
};

}  // namespace zq
