#pragma once

#include <array>

#include "engine/scene/Behaviour.h"

namespace zq {

struct Shape;

/// A convex shape in its object's space, which follows the object wherever code puts it.
/// Balls bounce off it, unless it is a trigger: then it only senses them. A ball that is a trigger touches nothing.
class Collider : public Behaviour {
public:
    static void Describe(Schema<Collider>& schema);  // trigger, boundary, offset

    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger) { m_isTrigger = trigger; }

    /// A ball that finds itself inside a solid collider flies on through everything until it is free again, except
    /// through boundaries: those always keep it out. So the walls, the ceiling and the floor must be boundaries.
    bool IsBoundary() const { return m_isBoundary; }

    virtual Shape WorldShape() const = 0;

protected:
    Transform Placement() const;

private:
    void OnEnable() override;
    void OnDisable() override;

    Vec2 m_offset{0};
    bool m_isTrigger = false;
    bool m_isBoundary = false;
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
    std::array<Vec2, 3> m_points{Vec2(0, 0), Vec2(1, 0), Vec2(0, 1)};
};

}  // namespace zq
