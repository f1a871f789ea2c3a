/*
 * Carries an item from the field to its HUD target in three states: RUNNING until a ball touches
 * it, CRASHING while it swings over, FLYING while the burst plays. The contact callback merely
 * notes the ball's position, and the next OnFrame starts the knock. Once the burst has ended,
 * `m_isEnd` stops all work until Init sets the item up again.
 */
#include "game/screens/scenery/Obj_Item.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/tweens/Easing.h"
#include "engine/ui/widgets/Widget.h"
#include "game/screens/anim/AF_SPRITE_ANI.h"
#include "game/screens/anim/AnimationIds.h"

namespace zq {
namespace {

constexpr float kPushPerGap = 1.5F;
/// Three units in each fiftieth of a second.
constexpr float kPushSpeed = 150;

Vec2 Eased(Easing::Ease ease, Vec2 from, Vec2 to, float progress) {
    return Lerp(from, to, Easing::Evaluate(ease, 0, 1, progress));
}

}  // namespace

ZQ_BEHAVIOUR(Obj_Item);

void Obj_Item::Describe(Schema<Obj_Item>& schema) {
    schema.Inherit<Game_Obj>();
}

void Obj_Item::Init(OBJ_TYPE type, float widthGap, Vec3 start, Ref<SceneObject> target, float worldBottom) {
    m_OBJ_TYPE = type;
    m_ROAD_W_gap = widthGap;
    m_target_ui = target;
    m_world_bottom = worldBottom;
    m_CAR_SATATE = CAR_STATE::RUNNING;
    m_isEnd = m_isAppendUi = false;
    Object().SetLocalPosition(start);
    if (type == OBJ_TYPE::ITEM_COIN) Animate(EFFECT_GAME__ANI_ITEM_COIN, true);
    // Undoes the switching off in Calk_Crashing, so that an item set up again can be touched.
    Get<Collider>()->SetEnabled(true);
}

void Obj_Item::OnSensorEnter(SceneObject& other) {
    if (other.Tag() != "Ball") return;
    m_ballPosition = other.WorldPosition();
    m_isAppendUi = true;
}

void Obj_Item::OnFrame() {
    if (m_isEnd) return;
    if (m_CAR_SATATE == CAR_STATE::RUNNING) {
        if (m_isAppendUi) Calk_Crashing(m_ballPosition);
    } else if (m_CAR_SATATE == CAR_STATE::CRASHING) {
        Swing();
    } else if (m_afAni->m_isPause) {
        Position_Reset();
    }
}

void Obj_Item::Calk_Crashing(Vec2 ballInWorld) {
    m_CAR_SATATE = CAR_STATE::CRASHING;
    // Points from the ball to the item. A gap of 10 gives a push of 15 units, which at 150 a
    // second lasts 0.1 seconds.
    Vec2 push = Normalized(Vec2(Object().WorldPosition()) - ballInWorld) * (kPushPerGap * m_ROAD_W_gap);
    if (m_OBJ_TYPE != OBJ_TYPE::ITEM_GOAL) push.y = -push.y;

    Object().SetParentKeepingWorldPose(m_target_ui);
    Object().SetLayer(m_target_ui->Layer());
    // Read only after the change of parent, so that it is relative to the target; the swing can
    // then simply end at zero.
    m_oldPos = Object().LocalPosition();
    m_targetPos = m_oldPos + push;
    m_handling_timeNow = m_handling_timeMax = Length(push) / kPushSpeed;

    Get<Collider>()->SetEnabled(false);
    m_afAni->SetNgui(true);
    // Depth adds up, so this is just above the target.
    m_afAni->SetDepth(1);
    if (m_OBJ_TYPE == OBJ_TYPE::ITEM_COIN) Animate(EFFECT_GAME__ANI_ITEM_COIN, true);
}

void Obj_Item::Swing() {
    m_handling_timeNow -= Time::Delta();
    // Returning here also keeps a push of no length, whose whole time is 0, from reaching the
    // division below.
    if (m_handling_timeNow <= 0) {
        Object().SetLocalPosition(Vec3(0));
        m_CAR_SATATE = CAR_STATE::FLYING;
        return Animate(EFFECT_GAME__ANI_ITEM_COIN_END, false);
    }
    const float progress = 1 - m_handling_timeNow / m_handling_timeMax;
    // Two eases run on one clock: the first goes out along the push, the second draws that moving
    // point to the target. At half time the point is 0.875 of the way out, and 0.125 of its
    // distance to the target is already gone.
    const Vec2 pushed = Eased(Easing::Ease::EaseOutCubic, m_oldPos, m_targetPos, progress);
    Object().SetLocalPosition(Vec3(Eased(Easing::Ease::EaseInCubic, pushed, Vec2(0), progress), 0));
}

void Obj_Item::Animate(int id, bool loops) {
    m_afAni->m_isLoop = loops;
    m_afAni->SetAnimation(id);
}

}  // namespace zq
