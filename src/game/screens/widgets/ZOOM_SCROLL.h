#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

/// Pans its object, a camera's rig, against a drag that begins on neither a control nor a collider. Past its bounds,
/// which are in world units, it glides back.
class ZOOM_SCROLL : public Behaviour {
private:
    void OnStart() override { m_StartPos = Object().LocalPosition(); }
    void OnFrame() override;

    Vec3 m_StartPos{0};
    Vec2 m_StartClickPos{0};
    Vec3 m_TargetPos{0};
    /// Stays as it is until the next press.
    bool m_MouseActive = false;
};

}  // namespace zq
