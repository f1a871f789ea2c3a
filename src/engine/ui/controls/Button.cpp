/*
 * Shows a button's state by tinting its target, and by moving a face and swapping a picture while
 * it is pressed. Pointer and enabling hooks choose the state, and Show applies it.
 */
#include "engine/ui/controls/Button.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Sprite.h"

namespace zq {

ZQ_BEHAVIOUR(Button);

void Button::Describe(Schema<Button>& schema) {
    schema.Inherit<Control>();
    schema.Field("target", &Button::m_target);
    schema.Field("normal", &Button::SetColorOf<State::Normal>);
    schema.Field("hover", &Button::SetColorOf<State::Hover>);
    schema.Field("pressed", &Button::SetColorOf<State::Pressed>);
    schema.Field("disabled", &Button::SetColorOf<State::Disabled>);
    schema.Field("pressedSprite", &Button::m_otherImage);
    schema.Field("face", &Button::m_face);
    schema.Field("sink", &Button::m_sink);
}

void Button::SetStateColor(State state, Color color) {
    m_colors[static_cast<int>(state)] = color;
    // Until OnCreate has stored the target's tint there is nothing to multiply, so the colour is
    // only kept.
    if (m_ownTint) Show(m_state);
}

void Button::OnCreate() {
    if (!m_target) m_target = Get<Widget>();
    // Read once, because Show overwrites the target's tint; reading it again would apply a state
    // colour twice.
    if (!m_ownTint) m_ownTint = m_target->Tint();
    Show(IsEnabled() ? State::Normal : State::Disabled);
}

void Button::OnEnable() {
    Control::OnEnable();
    Show(State::Normal);
}

void Button::OnDisable() {
    Control::OnDisable();
    // When the button itself is still enabled, it keeps its normal look instead of dimming.
    Show(IsEnabled() ? State::Normal : State::Disabled);
}

void Button::OnPointer(bool isOver, bool isHeld) {
    if (IsLive()) Show(!isOver ? State::Normal : isHeld ? State::Pressed : State::Hover);
}

void Button::Show(State state) {
    const bool wasSunk = std::exchange(m_state, state) == State::Pressed;
    if (m_target) m_target->SetTint(*m_ownTint * StateColor(state));
    // Only entering or leaving Pressed goes further. With a sink of 4 the face moves by -4 and
    // later by +4, and the second swap of pictures undoes the first.
    if (wasSunk == (state == State::Pressed)) return;

    if (m_face) m_face->SetLocalPosition(m_face->LocalPosition() + Vec3(0, wasSunk ? m_sink : -m_sink, 0));
    if (const Ref<Sprite> sprite = m_target.As<Sprite>(); sprite && m_otherImage.Region()) {
        sprite->SetImage(std::exchange(m_otherImage, sprite->Image()));
    }
}

}  // namespace zq
