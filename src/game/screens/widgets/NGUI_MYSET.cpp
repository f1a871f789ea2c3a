/*
 * A bundle of small switches for a UI object, set in the scene or through handlers and carried out
 * in OnFrame. Following a target and counting a label up share one clock, one duration and one
 * ease: starting either fills `m_move_timeNow`, RunClock drains it, and Eased turns what is left
 * into a value. Depth, self-hiding and camera facing do not use the clock.
 */
#include "game/screens/widgets/NGUI_MYSET.h"

#include "device/Phone.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/tweens/Easing.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/screens/anim/AF_SPRITE_ANI.h"

namespace zq {

ZQ_BEHAVIOUR(NGUI_MYSET);

void NGUI_MYSET::Describe(Schema<NGUI_MYSET>& schema) {
    schema.Field(ZQ_MEMBER(m_target_scene));
    schema.Field(ZQ_MEMBER(m_sprite_apple));
    schema.Field(ZQ_MEMBER(m_basePanel));
    schema.Field(ZQ_MEMBER(m_isSelfDelete));
    schema.Field(ZQ_MEMBER(m_isSelfUnView_AF));
    schema.Field(ZQ_MEMBER(m_camera));
    schema.Field(ZQ_MEMBER(m_isCam_tracking_Z));
    schema.Field(ZQ_MEMBER(m_target));
    schema.Field(ZQ_MEMBER(m_isX_tracking));
    schema.Field(ZQ_MEMBER(m_isY_tracking));
    schema.Field(ZQ_MEMBER(m_easing));
    schema.Field(ZQ_MEMBER(m_move_timeMax));
    schema.Handler(ZQ_MEMBER(UTIL_Enable));
    schema.Handler(ZQ_MEMBER(UTIL_Disable));
    schema.Handler(ZQ_MEMBER(UTIL_씬이동));
    schema.Handler(ZQ_MEMBER(UTIL_삭제));
    schema.Handler(ZQ_MEMBER(SetEasing));
    schema.Handler(ZQ_MEMBER(UTIL_X추적));
    schema.Handler(ZQ_MEMBER(UTIL_Y추적));
    schema.Handler(ZQ_MEMBER(UTIL_숫자추적));
}

void NGUI_MYSET::UTIL_씬이동() {
    if (!m_target_scene.empty()) LoadScene(m_target_scene);
}

void NGUI_MYSET::SetEasing(Easing::Ease easingFunction, float seconds) {
    m_easing = easingFunction;
    m_move_timeNow = m_move_timeMax = seconds;
}

void NGUI_MYSET::BeginFollowing(Ref<SceneObject> target, bool& isTracking) {
    m_target = target;
    isTracking = true;
    // The clock and the origin are taken together, since easing measures from where the object
    // stood when the following began.
    m_move_timeNow = m_move_timeMax;
    m_moveOrigin = Object().LocalPosition();
}

void NGUI_MYSET::UTIL_숫자추적(Easing::Ease easingFunction, int endNum, float seconds) {
    SetEasing(easingFunction, seconds);
    m_isNum_tracking = true;
    m_easingLabel = Get<Label>();
    m_easingLabel_endNum = endNum;
}

void NGUI_MYSET::OnCreate() {
    if (m_isSelfDelete) Object().Destroy();

    // The exchange empties the field, so the replacement name is used up here whatever the
    // platform.
    const std::string appleSprite = std::exchange(m_sprite_apple, {});
    const Ref<Sprite> sprite = Get<Sprite>();
    if (appleSprite.empty() || !sprite || device::Phone::Current().platform != device::Platform::Ios) return;
    sprite->SetSpriteName(appleSprite);
    sprite->UseNativeSize();
}

void NGUI_MYSET::OnFrame() {
    // Repeated in every frame, so the panel stays one above its base even when the base's depth
    // changes.
    if (m_basePanel) Get<Panel>()->SetDepth(m_basePanel->Depth() + 1);
    if (m_isSelfUnView_AF) {
        const Ref<AF_SPRITE_ANI> player = Get<AF_SPRITE_ANI>();
        if (!player) {
            // Without a player there is no end to wait for, so the switch turns itself off; the
            // steps below resume in the next frame.
            m_isSelfUnView_AF = false;
            return;
        }
        if (player->m_isPause) UTIL_Disable();
    }
    // Follow returns false once the time is up, which ends this frame's work here. The flag stays
    // set, so later frames keep placing the object on its target.
    if (m_isX_tracking && !Follow(0)) return;
    if (m_isY_tracking && !Follow(1)) return;
    if (m_isNum_tracking && !Count()) return;
    if (m_isCam_tracking_Z) Object().SetWorldRotation(m_camera->Object().WorldRotation());
}

bool NGUI_MYSET::RunClock() {
    m_move_timeNow -= Time::Delta();
    // Exactly 0 still counts as running and gives a progress of 1. Below that the clock is held at
    // 0, so progress cannot pass 1.
    if (m_move_timeNow >= 0) return true;
    m_move_timeNow = 0;
    return false;
}

bool NGUI_MYSET::Follow(int axis) {
    const bool isMoving = RunClock();
    // Read afresh in each frame, so a target that moves is still met. While the clock runs only
    // the one axis is eased; at the end the whole position is taken over.
    const Vec3 goal = m_target->LocalPosition();
    Vec3 position = Object().LocalPosition();
    position[axis] = Eased(m_moveOrigin[axis], goal[axis]);
    Object().SetLocalPosition(isMoving ? position : goal);
    return isMoving;
}

bool NGUI_MYSET::Count() {
    const bool isCounting = RunClock();
    // The fraction is cut off, so 37.5 shows as 37. The last text is the end number itself, free
    // of rounding and of the ease's final value.
    const int number = TruncateToInt(Eased(0, static_cast<float>(m_easingLabel_endNum)));
    m_easingLabel->SetText(std::to_string(isCounting ? number : m_easingLabel_endNum));
    return isCounting;
}

float NGUI_MYSET::Eased(float start, float end) const {
    // With 0.5 of 2 seconds left, progress is 0.75. A duration of 0 counts as finished, which
    // avoids dividing by it.
    const float progress = m_move_timeMax > 0 ? (m_move_timeMax - m_move_timeNow) / m_move_timeMax : 1;
    return Easing::Evaluate(m_easing, start, end, progress);
}

}  // namespace zq
