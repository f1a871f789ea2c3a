#pragma once

#include "engine/scene/SceneObject.h"

namespace zq {

struct Contact {
    SceneObject& other;
    /// In the world.
    Vec2 point;
    /// Of the surface that was hit, pointing at the ball.
    Vec2 normal;
};

/// Implemented by a behaviour that wants to hear what touches the collider on its object. Both sides are told, the
/// obstacle first, after all balls have moved; so a listener may copy, deactivate and destroy anything. A contact is
/// dropped when an earlier one has switched off either side.
class ContactListener {
public:
    /// After the bounce.
    virtual void OnCollision(const Contact& /*contact*/) {}
    virtual void OnSensorEnter(SceneObject& /*other*/) {}
    /// In every later step in which the ball still touches the sensor.
    virtual void OnSensorStay(SceneObject& /*other*/) {}

protected:
    ~ContactListener() = default;
};

}  // namespace zq
