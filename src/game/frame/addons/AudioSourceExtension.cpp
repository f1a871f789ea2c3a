/*
 * Compares the chosen sound option with the last one applied, on enabling and then once a frame,
 * and touches the source when they differ.
 */
#include "game/frame/addons/AudioSourceExtension.h"

#include "engine/audio/SoundSource.h"
#include "engine/scene/Schema.h"
#include "game/frame/STD.h"

namespace zq {

ZQ_BEHAVIOUR(AudioSourceExtension);

void AudioSourceExtension::Describe(Schema<AudioSourceExtension>& schema) {
    schema.Field(ZQ_MEMBER(m_isBGM));
}

void AudioSourceExtension::OnEnable() {
    m_target = Get<SoundSource>();
    if (m_target) {
        Switcher();
    } else {
        // Stops the frame step, which would otherwise use an empty `m_target`.
        SetEnabled(false);
    }
}

void AudioSourceExtension::Switcher() {
    const bool isOn = m_isBGM ? STD::I().OPTION_BGM() : STD::I().OPTION_FX();
    if (isOn == m_beforState) return;
    m_beforState = isOn;
    m_target->SetEnabled(isOn);
}

}  // namespace zq
