#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

/// Plays a keyframe sprite animation.
class AF_SPRITE_ANI : public Behaviour {
public:
    static void Describe(Schema<AF_SPRITE_ANI>& schema);

    void Pause() { m_isPause = true; }

    bool m_isLoop = true;
    /// Also set when an animation that does not loop has ended.
    bool m_isPause = false;
    bool m_isAutoUpdate = true;
};

}  // namespace zq
