#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handler.h"

namespace zq {

/// Plays, as one animation, the tweens of one group on its object and below it. It does not reach into a descendant
/// that has a player of the same group, so a popup that closes leaves the popups inside it alone.
class TweenPlayer : public Behaviour {
public:
    static void Describe(Schema<TweenPlayer>& schema);  // group, finished; handlers: PlayForward, PlayReverse

    /// Each tween starts from its beginning.
    void PlayForward();
    void PlayReverse();

    /// Runs once the last of the tweens has ended, or at once when there is none.
    HandlerList onFinished;
};

}  // namespace zq
