/*
 * Describes the colliders' fields to the schema and turns each collider into a world shape on
 * request. Shapes are computed afresh from the object's transform, so they follow its movement.
 * While enabled, a collider is listed with the current `Physics`, unless a `Body` sits beside it.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Shape.h"
#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(CircleCollider);
ZQ_BEHAVIOUR(BoxCollider);
ZQ_BEHAVIOUR(TriangleCollider);

void Collider::Describe(Schema<Collider>& schema) {
    schema.Field("trigger", &Collider::m_isTrigger);
    schema.Field("boundary", &Collider::m_isBoundary);
    schema.Field("offset", &Collider::m_offset);
}

Transform Collider::Placement() const {
    Transform placement = Object().WorldTransform();
    // The offset is in the object's space, so it is transformed while the old origin still stands.
    placement.origin = placement.Point(m_offset);
    return placement;
}

void Collider::OnEnable() {
    // A ball is no obstacle to other balls.
    if (!Get<Body>()) Physics::Current().m_colliders.push_back(this);
}

void Collider::OnDisable() {
    // Finds nothing for a ball's collider, which was never listed.
    std::erase(Physics::Current().m_colliders, this);
}

void CircleCollider::Describe(Schema<CircleCollider>& schema) {
    schema.Inherit<Collider>();
    schema.Field(ZQ_MEMBER(radius));
}

Shape CircleCollider::WorldShape() const {
    const Transform placement = Placement();
    // The scale is taken from the x axis alone: radius 2 with an axis of length 1.5 gives 3.
    return Shape::Circle(placement.origin, radius * Length(placement.xAxis));
}

void BoxCollider::Describe(Schema<BoxCollider>& schema) {
    schema.Inherit<Collider>();
    schema.Field(ZQ_MEMBER(size));
}

Shape BoxCollider::WorldShape() const {
    const Vec2 half = size * 0.5F;
    const Vec2 corners[] = {-half, {half.x, -half.y}, half, {-half.x, half.y}};
    return Shape::Polygon(Placement(), corners);
}

void TriangleCollider::Describe(Schema<TriangleCollider>& schema) {
    schema.Inherit<Collider>();
    schema.Field("points", &TriangleCollider::m_points);
}

Shape TriangleCollider::WorldShape() const {
    return Shape::Polygon(Placement(), m_points);
}

}  // namespace zq
