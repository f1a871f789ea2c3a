#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/ProcessWide.h"
#include "engine/audio/SoundClip.h"

namespace zq {

class SoundOutput;

/// Decides which sounds play and how loud. It keeps its voices by the unscaled clock, so the game behaves the same
/// with a sound device and without one.
///
/// A clip that is asked for many times a second is thinned out and its voices are softened, so that a storm of hits
/// neither clips nor drowns the music.
class Mixer : public ProcessWide<Mixer> {
public:
    /// 0 is no voice.
    using VoiceId = std::uint64_t;

    struct Settings {
        float volume = 1;
        float pitch = 1;
        bool loop = false;
    };

    Mixer();
    ~Mixer();

    /// Until this is called, and when the machine has no sound device, everything plays in silence. The answer says
    /// whether a device was found.
    bool OpenDevice();
    void UseOutput(std::unique_ptr<SoundOutput> output);
    /// For the time the application spends in the background.
    void SetPaused(bool paused);

    /// The voice belongs to nobody: it sounds to its end unless it is stopped.
    VoiceId Play(const SoundClip& clip, Settings settings);
    void Adjust(VoiceId id, Settings settings);
    void Stop(VoiceId id);
    bool IsPlaying(VoiceId id) const;

    /// The clips that are sounding, oldest first.
    std::vector<SoundClip> Playing() const;

    void Step();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace zq
