#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace zq {

struct Shape;

/// A convex shape in its object's space, which follows the object wherever code puts it.
/// Balls bounce off it, unless it is a trigger: then it only senses them. A ball that is a trigger touches nothing.
class Collider : public Behaviour {
public:
    static void Describe(Schema<Collider>& schema);  // trigger, offset

    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger) { m_isTrigger = trigger; }

    virtual Shape WorldShape() const = 0;

protected:
    Transform Placement() const;

private:
    void OnEnable() override;
    void OnDisable() override;

    Vec2 m_offset{0};
    bool m_isTrigger = false;
};

class CircleCollider : public Collider {
public:
    static void Describe(Schema<CircleCollider>& schema);
    Shape WorldShape() const override;

    float radius = 1;
};

class BoxCollider : public Collider {
public:
    static void Describe(Schema<BoxCollider>& schema);
    Shape WorldShape() const override;

    Vec2 size{1};
};

class TriangleCollider : public Collider {
public:
    static void Describe(Schema<TriangleCollider>& schema);  // points: three of them, in any order
    Shape WorldShape() const override;

private:
    void SetPoints(const std::vector<Vec2>& points);

    Vec2 m_points[3] = {{0, 0}, {1, 0}, {0, 1}};
};

}  // namespace zq
