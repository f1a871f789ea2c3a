#pragma once

#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"

namespace zq {

struct Wave;

/// Where the mixer's voices are heard.
class SoundOutput {
public:
    /// The machine's default sound device; null when there is none.
    static std::unique_ptr<SoundOutput> OpenDevice();

    virtual ~SoundOutput() = default;

    /// Once for each clip, before it is first started.
    virtual void Load(const SoundClip& clip, const Wave& wave) = 0;
    virtual void Start(Mixer::VoiceId voice, const SoundClip& clip, Mixer::Settings settings) = 0;
    virtual void Adjust(Mixer::VoiceId voice, Mixer::Settings settings) = 0;
    /// Once for each started voice, also when it has played to its end.
    virtual void Stop(Mixer::VoiceId voice) = 0;
    virtual void SetPaused(bool paused) = 0;
};

/// Mixes in memory, as the device would, for whoever wants to hear what the player hears.
class RenderedSoundOutput : public SoundOutput {
public:
    /// Null when the sound library cannot mix without a device.
    static std::unique_ptr<RenderedSoundOutput> Open(int rate);

    /// The next `frames` frames of the mix, as interleaved left and right samples in which 1 is full scale.
    virtual std::vector<float> Render(int frames) = 0;
};

}  // namespace zq
