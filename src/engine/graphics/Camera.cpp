/*
 * Remembers the camera that was enabled last and derives the view from its size and position, with
 * defaults while it is not live.
 */
#include "engine/graphics/Camera.h"

#include "engine/scene/Schema.h"
#include "engine/scene/Screen.h"

namespace zq {
namespace {

Ref<Camera> g_main;

}  // namespace

ZQ_BEHAVIOUR(Camera);

void Camera::Describe(Schema<Camera>& schema) {
    schema.Field("size", &Camera::SetOrthographicSize);
    schema.Field("background", &Camera::m_background);
}

Ref<Camera> Camera::Main() {
    return g_main && g_main->IsLive() ? g_main : nullptr;
}

Transform Camera::View() {
    const Ref<Camera> camera = Main();
    // A screen 1000 units high and a size of 5 give 100 screen units per world unit.
    const float zoom = camera ? Screen::Size().y / (2 * camera->m_size) : kUiUnitsPerWorldUnit;
    const Vec2 centre = camera ? Vec2(camera->Object().WorldPosition()) : Vec2(0);
    return {{zoom, 0}, {0, zoom}, Screen::Size() * 0.5F - centre * zoom};
}

Color Camera::Background() {
    return Main() ? Main()->m_background : kNight;
}

void Camera::SetOrthographicSize(float size) {
    // View divides by the size, so zero and negative values are ignored.
    if (size > 0) m_size = size;
}

void Camera::OnEnable() {
    g_main = this;
}

}  // namespace zq
