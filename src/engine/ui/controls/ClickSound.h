#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/scene/Behaviour.h"

namespace zq {

/// A one-shot sound that plays when the control on its object is clicked, or when code asks. Silent while disabled.
class ClickSound : public Behaviour {
public:
    static void Describe(
        Schema<ClickSound>& schema);  // clip, volume, pitch, trigger (click, enable, code); handler: Play

    /// The sound outlives the object.
    void Play();
    void PlayForClick();

    SoundClip clip;
    float volume = 1;
    float pitch = 1;

private:
    enum class Trigger { Click, Enable, Code };

    void OnEnable() override { m_isDue = m_trigger == Trigger::Enable; }
    void OnLateFrame() override;

    Trigger m_trigger = Trigger::Click;
    bool m_isDue = false;
};

}  // namespace zq
