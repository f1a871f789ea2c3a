/*
 * Turns content fields and handler calls into requests to the mixer, and remembers one voice at
 * most. The setters for volume, pitch and loop store the value first and then adjust that voice;
 * without one, the id 0 matches nothing and the value waits for the next Play.
 */
#include "engine/audio/SoundSource.h"

#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(SoundSource);

void SoundSource::Describe(Schema<SoundSource>& schema) {
    schema.Field("clip", &SoundSource::m_clip);
    schema.Field("volume", &SoundSource::SetVolume);
    schema.Field("pitch", &SoundSource::SetPitch);
    schema.Field("loop", &SoundSource::SetLoop);
    schema.Field("playWhenEnabled", &SoundSource::m_playsWhenEnabled);
    schema.Handler(ZQ_MEMBER(Play));
    schema.Handler(ZQ_MEMBER(Stop));
}

void SoundSource::Play() {
    if (!IsLive()) return;
    Stop();
    m_voice = Mixer::Current().Play(m_clip, m_settings);
}

void SoundSource::Stop() {
    // The id is forgotten at once. Stopping a voice that has already ended does nothing.
    Mixer::Current().Stop(std::exchange(m_voice, 0));
}

bool SoundSource::IsPlaying() const {
    return Mixer::Current().IsPlaying(m_voice);
}

void SoundSource::SetVolume(float volume) {
    m_settings.volume = volume;
    Mixer::Current().Adjust(m_voice, m_settings);
}

void SoundSource::SetPitch(float pitch) {
    m_settings.pitch = pitch;
    Mixer::Current().Adjust(m_voice, m_settings);
}

void SoundSource::SetLoop(bool loop) {
    m_settings.loop = loop;
    Mixer::Current().Adjust(m_voice, m_settings);
}

void SoundSource::OnCreate() {
    // A copy does not share the voice of its original.
    m_voice = 0;
}

void SoundSource::OnEnable() {
    if (m_playsWhenEnabled) Play();
}

}  // namespace zq
