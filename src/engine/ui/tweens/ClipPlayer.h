#pragma once

#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handler.h"

namespace zq {

/// Plays short keyframe clips, on unscaled time, that move and fade objects below its own. In content:
///
///     ClipPlayer:
///       autoplay: enter
///       clips:
///         enter:
///           - { target: Card, property: x, keys: [[0, -720], [0.4, 0, EaseOutBack]] }  # time, value, ease into it
///
/// The properties are x, y, scale, rotation and alpha.
class ClipPlayer : public Behaviour {
public:
    static void Describe(Schema<ClipPlayer>& schema);  // clips, autoplay, finished; handler: Play

    /// An empty name means the first clip.
    void Play(std::string_view clip = {});
    float Length(std::string_view clip = {}) const;
    bool IsPlaying() const;

    HandlerList onFinished;
};

}  // namespace zq
