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

    /// From the world to screen units, whose origin is the bottom left.
    static Transform View();
    static Vec2 WorldToScreen(Vec2 point) { return View().Point(point); }
    static Vec2 ScreenToWorld(Vec2 point) { return View().Inverse().Point(point); }
    /// What is seen where nothing is drawn.
    static Color Background();

    /// Half the height of the view, in world units.
    float OrthographicSize() const { return m_size; }
    void SetOrthographicSize(float size);

private:
    static constexpr Color kNight = Color::FromBytes(0x12, 0x14, 0x3F);

    void OnEnable() override;

    float m_size = 5;
    Color m_background = kNight;
};

}  // namespace zq
