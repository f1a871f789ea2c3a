#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

/// Makes its object a ball of mass 1, as large as the `CircleCollider` beside it. It flies straight, keeps its speed
/// through every bounce and ignores other balls. Deactivating it zeroes its velocity.
class Body : public Behaviour {
public:
    /// A force acts at once, as if for this long.
    static constexpr float kForceSeconds = 0.02F;

    /// World units a second.
    Vec2 Velocity() const { return m_velocity; }
    void SetVelocity(Vec2 velocity) { m_velocity = velocity; }
    void AddForce(Vec2 force) { m_velocity += force * kForceSeconds; }

private:
    friend class Physics;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Vec2 m_velocity{0};
    /// The sensors that it touched in the last step.
    std::vector<EntityId> m_sensors;
};

}  // namespace zq
