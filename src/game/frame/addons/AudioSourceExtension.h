#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class SoundSource;

/// Silences the `SoundSource` on its object while the music is off or, without `m_isBGM`, the sound effects.
class AudioSourceExtension : public Behaviour {
public:
    static void Describe(Schema<AudioSourceExtension>& schema);

private:
    void OnEnable() override;
    void OnFrame() override { Switcher(); }
    void Switcher();

    bool m_isBGM = true;
    bool m_beforState = true;
    Ref<SoundSource> m_target;
};

}  // namespace zq
