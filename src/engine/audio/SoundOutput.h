#pragma once

#include <memory>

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

}  // namespace zq
