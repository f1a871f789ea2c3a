#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class ClickSound;

/// Silences the `ClickSound` on its object while sound effects are off.
class UIPlaySoundExtension : public Behaviour {
private:
    void OnEnable() override;
    void OnFrame() override { Switcher(); }
    void Switcher();

    bool m_beforState = true;
    Ref<ClickSound> m_target;
};

}  // namespace zq
