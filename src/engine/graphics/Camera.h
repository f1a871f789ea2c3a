#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

/// The orthographic view of the world, centred on its object. One camera shows everything.
/// Without a live camera, the view is centred on the origin and one UI unit is one screen unit.
class Camera : public Behaviour {
public:
    static void Describe(Schema<Camera>& schema);  // size, background

    /// The live camera; absent when there is none.
    static Ref<Camera> Main();

    // Through the present view. Screen units have their origin at the bottom left.
    static Vec2 WorldToScreen(Vec2 point);
    static Vec2 ScreenToWorld(Vec2 point);

    /// Half the height of the view, in world units.
    float OrthographicSize() const;
    void SetOrthographicSize(float size);
};

}  // namespace zq
