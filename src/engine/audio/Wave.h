#pragma once

#include <optional>
#include <string>

#include "engine/audio/SoundClip.h"

namespace zq {

/// A packaged sound: one channel of 16-bit samples.
struct Wave {
    static std::string ResourcePath(const SoundClip& clip) { return "sounds/" + clip.name + ".wav"; }
    /// Nothing when the sound is missing or damaged.
    static std::optional<Wave> Load(const SoundClip& clip);

    double Seconds() const { return static_cast<double>(samples.size()) / 2 / rate; }

    int rate = 1;
    std::string samples;
};

}  // namespace zq
