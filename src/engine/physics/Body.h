#pragma once

#include <glm/ext/vector_double2.hpp>

#include "engine/scene/Behaviour.h"

namespace zq {

class CircleCollider;

/// Makes its object a ball of mass 1, as large as the `CircleCollider` beside it. It flies straight, keeps its speed
/// through every bounce and ignores other balls. Deactivating it zeroes its velocity.
class Body : public Behaviour {
public:
    /// A force acts at once, as if for this long.
    static constexpr float kForceSeconds = 0.02F;

    /// World units a second.
    Vec2 Velocity() const { return m_velocity; }
    void SetVelocity(Vec2 velocity) { m_velocity = velocity; }
    void AddForce(Vec2 force) { m_velocity += glm::dvec2(force * kForceSeconds); }

private:
    friend class Physics;

    /// Null when the object has none.
    CircleCollider* Circle();

    void OnEnable() override;
    void OnDisable() override;

    /// Finer than the game sees it, so that rounding does not add up over the bounces.
    glm::dvec2 m_velocity{0};
    Ref<CircleCollider> m_collider;
    /// The sensors that it touched in the last step. A copy keeps them: it does not enter the sensor that made it.
    std::vector<EntityId> m_sensors;
};

}  // namespace zq
