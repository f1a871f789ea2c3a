/*
 * Polls the music option each frame and acts on the source in the frame where the option changes.
 */
#include "game/frame/addons/BGMPlayer.h"

#include "engine/audio/SoundSource.h"
#include "engine/scene/Schema.h"
#include "game/frame/STD.h"

namespace zq {

ZQ_BEHAVIOUR(BGMPlayer);

void BGMPlayer::Describe(Schema<BGMPlayer>& schema) {
    schema.Field(ZQ_MEMBER(m_target));
}

void BGMPlayer::OnFrame() {
    if (STD::I().OPTION_BGM() == m_beforState) return;
    // The option has two values, so differing from the old one means being its opposite.
    m_beforState = !m_beforState;
    if (m_target->IsEnabled()) {
        m_target->Play();
        m_target->SetLoop(true);
    } else {
        m_target->Stop();
    }
    m_target->SetEnabled(m_beforState);
}

}  // namespace zq
