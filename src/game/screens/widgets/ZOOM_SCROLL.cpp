/*
 * A press decides whether the drag belongs to this object; until the next press, each frame then
 * moves a target with the pointer, pulls it towards the bounds and brings the object a fifth of
 * the way closer. Since this goes on after the release, the view glides to rest.
 */
#include "game/screens/widgets/ZOOM_SCROLL.h"

#include <algorithm>

#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Shape.h"
#include "engine/scene/Input.h"
#include "engine/scene/Schema.h"
#include "engine/ui/PointerRouter.h"

namespace zq {
namespace {

constexpr float MOVE_RANGE_X = 0.5F;
constexpr float MOVE_RANGE_Y = 0.3F;
// With the range above, y may rest between -0.6 and 0.
constexpr float CENTER_Y_POS = -0.3F;
constexpr float kUnitsPerPixel = 0.0027F;
// Shares of the remaining way, for each frame.
constexpr float kPullBack = 0.1F;
constexpr float kSmoothing = 0.2F;

bool IsAnythingAt(Vec2 screenPoint) {
    const std::vector<Ref<Collider>> colliders = SceneObject::FindAll<Collider>();
    return PointerRouter::ControlAt(screenPoint) ||
           std::any_of(colliders.begin(), colliders.end(),
                       [point = Camera::ScreenToWorld(screenPoint)](const auto& collider) {
                           // A distance of zero or less means that the point touches the shape or
                           // lies in it.
                           return collider->IsLive() && collider->WorldShape().SeparationOf(point).distance <= 0;
                       });
}

float PulledBack(float value, float centre, float range) {
    // Within the range the clamp changes nothing, so the value stays. Outside, a tenth of the
    // excess goes: 1.5 with a limit of 0.5 becomes 1.4.
    return Lerp(value, std::clamp(value, centre - range, centre + range), kPullBack);
}

}  // namespace

ZQ_BEHAVIOUR(ZOOM_SCROLL);

void ZOOM_SCROLL::OnFrame() {
    const Vec2 pointer = Input::PointerPosition();
    if (Input::PointerPressed()) m_MouseActive = !IsAnythingAt(pointer);
    if (!m_MouseActive) return;

    // While the pointer rests, the target is not set anew, so the pull back works even during a
    // hold.
    const bool hasMoved = std::ranges::any_of(
        Input::Events(), [](const InputEvent& event) { return event.kind == InputEvent::Kind::PointerMove; });
    if (Input::PointerPressed()) {
        m_StartPos = Object().LocalPosition();
        m_StartClickPos = pointer;
    } else if (Input::PointerHeld() && hasMoved) {
        // Measured from the start of the drag, not from the last frame: 100 pixels to the right
        // put the target 0.27 units to the left of the start.
        m_TargetPos = m_StartPos + Vec3((m_StartClickPos - pointer) * kUnitsPerPixel, 0);
    }

    m_TargetPos.x = PulledBack(m_TargetPos.x, 0, MOVE_RANGE_X);
    m_TargetPos.y = PulledBack(m_TargetPos.y, CENTER_Y_POS, MOVE_RANGE_Y);
    Object().SetLocalPosition(Lerp(Object().LocalPosition(), m_TargetPos, kSmoothing));
}

}  // namespace zq
