/*
 * Runs tweens by turning frame time into a progress from 0 to 1 and showing the eased result on
 * the object. `OnFrame` uses up the delay, adds the frame's share of the duration and passes the
 * result through `SetProgress`, which leads by way of `Apply` to the `Show` of the concrete tween.
 * Being enabled is what makes a tween run, so playing enables it and a finished `Once` tween
 * disables itself.
 */
#include "engine/ui/tweens/Tween.h"

#include <algorithm>

#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Sprite.h"

namespace zq {

void Tween::Describe(Schema<Tween>& schema) {
    schema.Field(ZQ_MEMBER(duration));
    schema.Field(ZQ_MEMBER(delay));
    schema.Field(ZQ_MEMBER(ease));
    schema.Choice(ZQ_MEMBER(style), {"once", "loop", "ping_pong"});
    schema.Field(ZQ_MEMBER(group));
    schema.Field(ZQ_MEMBER(scaledTime));
    schema.Field("finished", &Tween::onFinished);
    schema.Handler(ZQ_MEMBER(PlayForward));
    schema.Handler(ZQ_MEMBER(PlayReverse));
    schema.Handler(ZQ_MEMBER(ResetToBeginning));
    schema.Handler(ZQ_MEMBER(Restart));
}

void Tween::Play(bool forward) {
    m_isForward = forward;
    SetEnabled(true);
}

void Tween::ResetToBeginning() {
    m_waited = 0;
    SetProgress(m_isForward ? 0 : 1);
}

// The direction is set first, because the reset reads it to choose between progress 0 and 1.
void Tween::PlayFromBeginning(bool forward) {
    m_isForward = forward;
    ResetToBeginning();
    SetEnabled(true);
}

// Progress is clamped before easing, so only the eased share can leave the range. The comparison
// also turns a progress that is not a number into 0.
void Tween::SetProgress(float progress) {
    m_progress = progress > 0 ? std::min(progress, 1.0F) : 0;
    Apply(Easing::Evaluate(ease, 0, 1, m_progress));
}

void Tween::OnFrame() {
    float seconds = scaledTime ? Time::Delta() : Time::UnscaledDelta();
    if (m_waited < delay) {
        m_waited += seconds;
        if (m_waited < delay) return;
        // Time beyond the delay counts as movement: with a delay of 0.5, going from 0.48 to 0.52
        // leaves 0.02 seconds.
        seconds = m_waited - delay;
    }

    // The tolerance keeps rounding from costing one more frame.
    constexpr float kAlmostOne = 0.9999F;
    // Measured from the start of the present direction, so reverse at progress 0.75 has travelled
    // 0.25. A duration of 0 or less ends in this frame.
    const float travelled = (m_isForward ? m_progress : 1 - m_progress) + (duration > 0 ? seconds / duration : 1);
    const bool hasEnded = travelled >= kAlmostOne;
    // Looping styles carry the excess over: 1.25 becomes 0.25, which a ping-pong that has just
    // turned back shows as progress 0.75. The lower bound is for ends accepted slightly below 1.
    const float next = !hasEnded              ? travelled
                       : style == Style::Once ? 1
                                              : std::fmod(std::max(travelled - 1, 0.0F), 1.0F);
    if (hasEnded && style == Style::PingPong) m_isForward = !m_isForward;
    SetProgress(m_isForward ? next : 1 - next);

    // All state is settled before the handlers run, so one of them may start this tween again
    // without being undone here.
    if (hasEnded && style == Style::Once) {
        m_waited = 0;
        SetEnabled(false);
        onFinished.Run();
    }
}

void SetAlphaOf(const SceneObject& object, float alpha) {
    if (const Ref<Widget> widget = object.Get<Widget>()) {
        widget->SetAlpha(alpha);
    } else {
        object.Get<Panel>()->SetAlpha(alpha);
    }
}

void TweenAlpha::Show(float value) {
    SetAlphaOf(Object(), value);
}

void TweenColor::Show(Color value) {
    Get<Widget>()->SetTint(value);
}

void TweenFill::Show(float value) {
    Get<Sprite>()->SetFill(value);
}

// The six differ only in the type of their ends.
#define ZQ_TWEEN(Type)                          \
    void Type::Describe(Schema<Type>& schema) { \
        schema.Inherit<Tween>();                \
        schema.Field("from", &Type::from);      \
        schema.Field("to", &Type::to);          \
    }                                           \
    ZQ_BEHAVIOUR(Type)

ZQ_TWEEN(TweenAlpha);
ZQ_TWEEN(TweenColor);
ZQ_TWEEN(TweenFill);
ZQ_TWEEN(TweenPosition);
ZQ_TWEEN(TweenScale);
ZQ_TWEEN(TweenRotation);

}  // namespace zq
