/*
 * Applies the effects option to the click sound when it changes, checking on enabling and in each
 * frame.
 */
#include "game/frame/addons/UIPlaySoundExtension.h"

#include "engine/scene/Schema.h"
#include "engine/ui/controls/ClickSound.h"
#include "game/frame/STD.h"

namespace zq {

ZQ_BEHAVIOUR(UIPlaySoundExtension);

void UIPlaySoundExtension::OnEnable() {
    m_target = Get<ClickSound>();
    if (m_target) {
        Switcher();
    } else {
        // Without a target the frame step must not run, as `Switcher` uses it unchecked.
        SetEnabled(false);
    }
}

void UIPlaySoundExtension::Switcher() {
    if (STD::I().OPTION_FX() == m_beforState) return;
    m_beforState = !m_beforState;
    m_target->SetEnabled(m_beforState);
}

}  // namespace zq
