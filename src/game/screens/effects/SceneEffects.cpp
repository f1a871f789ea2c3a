/*
 * Swings a knocked camera back to its resting place, and lets two sound behaviours follow the
 * state of a click sound or the effects option. CameraHit only records the blow, and OnFrame does
 * the moving.
 */
#include "game/screens/effects/SceneEffects.h"

#include "engine/audio/SoundSource.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/ClickSound.h"
#include "engine/ui/tweens/Easing.h"
#include "game/frame/STD.h"

namespace zq {
namespace {

constexpr float kShakeSeconds = 0.8F;

}  // namespace

ZQ_BEHAVIOUR(CameraShaking);
ZQ_BEHAVIOUR(BellDisableer);
ZQ_BEHAVIOUR(elknkcEEE);

void CameraShaking::CameraHit(Vec2 offset) {
    // Measured from the resting place, not from the present one, so that repeated hits do not add
    // up.
    m_cameraHit = m_cameraOrigin + offset;
    m_handling_timeNow = kShakeSeconds;
}

void CameraShaking::OnFrame() {
    if (m_handling_timeNow <= 0) return;
    m_handling_timeNow -= Time::Delta();
    // Progress runs from 0 to 1 as the time runs out: with 0.4 of 0.8 seconds left it is 0.5. The
    // elastic curve overshoots, which makes the camera swing.
    const float share = Easing::Evaluate(Easing::Ease::EaseOutElastic, 0, 1, 1 - m_handling_timeNow / kShakeSeconds);
    const Vec2 position = Lerp(m_cameraHit, m_cameraOrigin, share);
    Object().SetLocalPosition(position.x, position.y);
}

void BellDisableer::Describe(Schema<BellDisableer>& schema) {
    schema.Field(ZQ_MEMBER(check));
    schema.Field(ZQ_MEMBER(sound));
    schema.Handler(ZQ_MEMBER(Play));
}

void BellDisableer::Play() {
    if (!check->IsEnabled()) return;
    Object().SetActive(true);
    sound->Play();
}

void elknkcEEE::OnEnable() {
    const Ref<ClickSound> sound = Get<ClickSound>();
    if (!sound) return SetEnabled(false);
    // Read only here, so a change of the option is heard after the next enabling.
    sound->volume = STD::I().OPTION_FX() ? 1 : 0;
    sound->SetEnabled(true);
}

void elknkcEEE::OnDisable() {
    if (const Ref<ClickSound> sound = Get<ClickSound>()) sound->SetEnabled(false);
}

}  // namespace zq
