#pragma once

#include <string>

namespace zq {

class FieldSource;

/// Names the packaged sound "sounds/NAME.wav". An empty name is silence.
struct SoundClip {
    std::string name;

    explicit operator bool() const { return !name.empty(); }
    bool operator==(const SoundClip&) const = default;
};

/// In content, the name of a sound, which must exist, or an empty value.
void ReadField(const FieldSource& source, SoundClip& field);

}  // namespace zq
