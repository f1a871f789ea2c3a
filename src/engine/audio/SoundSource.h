#pragma once

#include "engine/audio/Mixer.h"
#include "engine/scene/Behaviour.h"

namespace zq {

/// Plays one clip at a time, with a volume and a pitch that can change while it sounds. Disabling it stops the sound.
class SoundSource : public Behaviour {
public:
    /// clip, volume, pitch, loop, playWhenEnabled; handlers: Play, Stop.
    static void Describe(Schema<SoundSource>& schema);

    /// From the beginning. Does nothing while the source is not live.
    void Play();
    void Stop();
    bool IsPlaying() const;

    const SoundClip& Clip() const { return m_clip; }
    void SetClip(SoundClip clip) { m_clip = std::move(clip); }
    float Volume() const { return m_settings.volume; }
    void SetVolume(float volume);
    float Pitch() const { return m_settings.pitch; }
    void SetPitch(float pitch);
    void SetLoop(bool loop);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { Stop(); }

    SoundClip m_clip;
    Mixer::Settings m_settings;
    bool m_playsWhenEnabled = false;
    Mixer::VoiceId m_voice = 0;
};

}  // namespace zq
