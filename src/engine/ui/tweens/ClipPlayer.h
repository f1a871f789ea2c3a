#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handler.h"
#include "engine/ui/tweens/Easing.h"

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
    float Length(std::string_view clip = {}) const { return m_clips[IndexOf(clip)].length; }
    bool IsPlaying() const { return m_playing.has_value(); }

    HandlerList onFinished;

private:
    enum class Property { X, Y, Scale, Rotation, Alpha };

    struct Key {
        float time;
        float value;
        Easing::Ease ease = Easing::Ease::Linear;
    };

    struct Track {
        float ValueAt(float time) const;
        void Show(float time) const;

        Ref<SceneObject> target;
        Property property;
        std::vector<Key> keys;
    };

    struct Clip {
        std::string name;
        std::vector<Track> tracks;
        float length = 0;
    };

    void ReadClips(const FieldSource& source);
    static Track ReadTrack(const FieldSource& source);
    std::size_t IndexOf(std::string_view clip) const;
    void OnEnable() override;
    void OnFrame() override;

    std::vector<Clip> m_clips;
    std::string m_autoplay;
    std::optional<std::size_t> m_playing;
    float m_time = 0;
};

}  // namespace zq
