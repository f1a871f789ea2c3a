/*
 * Enrols a ball with the current `Physics` while it is enabled; disabling it also forgets its
 * velocity and the sensors it touched.
 */
#include "engine/physics/Body.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(Body);

CircleCollider* Body::Circle() {
    if (!m_collider) m_collider = Get<CircleCollider>();
    return m_collider.Get();
}

void Body::OnEnable() {
    Physics::Current().m_bodies.push_back(this);
}

void Body::OnDisable() {
    std::erase(Physics::Current().m_bodies, this);
    m_velocity = {0, 0};
    m_sensors.clear();
}

}  // namespace zq
