#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handler.h"

namespace zq {

class Tween;

/// Plays, as one animation, the tweens of one group on its object and below it. It does not reach into a descendant
/// that has a player of the same group, so a popup that closes leaves the popups inside it alone.
class TweenPlayer : public Behaviour {
public:
    /// group, playWhenEnabled, finished; handlers: PlayForward, PlayReverse.
    static void Describe(Schema<TweenPlayer>& schema);

    // Each tween starts from its beginning.
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    bool IsPlaying() const { return m_isPlaying; }

    /// Runs late in the frame in which the last of the tweens ends.
    HandlerList onFinished;

private:
    void Play(bool forward);
    void Collect(const SceneObject& object);
    void OnEnable() override;
    void OnLateFrame() override;

    int m_group = 0;
    bool m_playsWhenEnabled = false;
    bool m_isPlaying = false;
    std::vector<Ref<Tween>> m_tweens;
};

}  // namespace zq
