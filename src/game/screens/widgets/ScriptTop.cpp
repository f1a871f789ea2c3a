/*
 * Moves the label a little on each frame along its own baseline, and sends it back to the right by
 * the back widget's width once its right end has reached the parent's origin.
 */
#include "game/screens/widgets/ScriptTop.h"

#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/widgets/Widget.h"

namespace zq {
namespace {

constexpr float kWorldUnitsPerSecond = 0.2F;

}  // namespace

ZQ_BEHAVIOUR(ScriptTop);

void ScriptTop::Describe(Schema<ScriptTop>& schema) {
    schema.Field(ZQ_MEMBER(m_Scroll_back));
    schema.Field(ZQ_MEMBER(m_Scroll_label));
}

void ScriptTop::OnFrame() {
    SceneObject& label = m_Scroll_label->Object();
    // With a width of 300, the label starts again at x = -300.
    if (label.LocalPosition().x + m_Scroll_label->Width() > 0) {
        const Vec2 step = Rotated({-kWorldUnitsPerSecond * Time::Delta(), 0}, label.WorldRotation());
        label.SetWorldPosition(label.WorldPosition() + Vec3(step, 0));
    } else {
        label.SetLocalPosition({m_Scroll_back->Width(), 0, 0});
    }
}

}  // namespace zq
