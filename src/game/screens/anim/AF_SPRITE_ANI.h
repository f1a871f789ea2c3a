#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

/// Plays a keyframe sprite animation.
class AF_SPRITE_ANI : public Behaviour {
public:
    bool m_isLoop = true;
    /// Also set when an animation that does not loop has ended.
    bool m_isPause = false;
    bool m_isAutoUpdate = true;
};

}  // namespace zq
