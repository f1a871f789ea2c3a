#include "engine/ui/controls/ClickSound.h"

#include "engine/audio/Mixer.h"
#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(ClickSound);

void ClickSound::Describe(Schema<ClickSound>& schema) {
    schema.Field(ZQ_MEMBER(clip));
    schema.Field(ZQ_MEMBER(volume));
    schema.Field(ZQ_MEMBER(pitch));
    schema.Choice("trigger", &ClickSound::m_trigger, {"click", "enable", "code"});
    schema.Handler(ZQ_MEMBER(Play));
}

void ClickSound::Play() {
    if (IsEnabled() && volume > 0) Mixer::Current().Play(clip, {volume, pitch});
}

void ClickSound::PlayForClick() {
    if (m_trigger == Trigger::Click) Play();
}

void ClickSound::OnLateFrame() {
    // Not as soon as it is enabled: whoever follows the sound option gets the chance to silence it first.
    if (std::exchange(m_isDue, false)) Play();
}

}  // namespace zq
