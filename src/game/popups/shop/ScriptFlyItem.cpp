/*
 * Glides a bought item's icon between two points in the world while its alpha tween runs. init_fly
 * sets the position, icon and end action, OnStart starts the tweens, and OnFrame eases the object
 * along. The end of the tween, not arrival at the target, destroys the object and runs the end
 * action.
 */
#include "game/popups/shop/ScriptFlyItem.h"

#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/tweens/Tween.h"
#include "engine/ui/tweens/TweenPlayer.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/popups/shop/Item.h"

namespace zq {
namespace {

constexpr float kFirstStepSeconds = 0.02F;
constexpr float kStepSeconds = 0.01F;

/// A fortieth of what is left, and more at the very end so that it arrives.
float StepOver(float distance) {
    const float step = distance / 40;
    // A distance of 4 moves by 0.1; 0.002 would move by 0.00005, so it moves by 0.0005.
    return std::abs(step) < 0.0001F ? step * 10 : step;
}

}  // namespace

ZQ_BEHAVIOUR(ScriptFlyItem);

void ScriptFlyItem::Describe(Schema<ScriptFlyItem>& schema) {
    schema.Field(ZQ_MEMBER(m_BtnEnd));
}

void ScriptFlyItem::init_fly(Ref<Behaviour> /*sender*/, Vec3 start, Vec3 end, const std::string& itemId,
                             std::function<void()> endAction) {
    Object().SetWorldPosition(start);
    m_pos_end = end;
    m_end_ED = std::move(endAction);
    Item::Find(itemId).value().ShowIcon(*m_BtnEnd);
}

void ScriptFlyItem::OnStart() {
    Get<TweenPlayer>()->PlayForward();
}

void ScriptFlyItem::OnFrame() {
    if (!m_BtnEnd->Get<TweenAlpha>()->IsLive()) {
        Object().Destroy();
        if (m_end_ED) m_end_ED();
    }
    m_updateDT += Time::UnscaledDelta();
    if (m_updateDT <= kFirstStepSeconds) return;
    // One step a frame at most; time left over carries into later frames.
    m_updateDT -= kStepSeconds;
    const Vec3 at = Object().WorldPosition();
    Object().SetWorldPosition(at + Vec3(StepOver(m_pos_end.x - at.x), StepOver(m_pos_end.y - at.y), 0));
}

}  // namespace zq
