/*
 * Steps through a list of objects with a routine, either once or in a loop. Both routines share
 * the current number and the last activated object, and Step advances them.
 */
#include "game/screens/effects/flipbooks/ActiveRotationEffect.h"

#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(ActiveRotationEffect);

void ActiveRotationEffect::Describe(Schema<ActiveRotationEffect>& schema) {
    schema.Field(ZQ_MEMBER(m_change_delay));
    schema.Field(ZQ_MEMBER(objectList));
    schema.Field(ZQ_MEMBER(AutoStart));
    schema.Field(ZQ_MEMBER(AutoRestart));
    schema.Field(ZQ_MEMBER(Loop));
    schema.Field(ZQ_MEMBER(StartDelay));
    schema.Field(ZQ_MEMBER(StartDelayTime));
    schema.Handler(ZQ_MEMBER(EffectStart));
    schema.Handler(ZQ_MEMBER(Finish));
    schema.Handler(ZQ_MEMBER(Pause));
    schema.Handler(ZQ_MEMBER(Restart));
}

void ActiveRotationEffect::OnCreate() {
    if (AutoStart && !AutoRestart) EffectStart();
}

void ActiveRotationEffect::OnEnable() {
    if (!AutoStart || !AutoRestart) return;
    // Active may still be set from an earlier run, and EffectStart would then keep the old number.
    currentObjectNum = 1;
    EffectStart();
}

void ActiveRotationEffect::EffectStart() {
    if (!std::exchange(Active, true)) currentObjectNum = 1;
    if (!Loop) {
        Start(PlayOnce());
    } else if (!objectList.empty()) {
        Start(PlayLoop());
    }
}

void ActiveRotationEffect::Finish() {
    Finished = true;
    if (std::exchange(Active, false)) StopAllRoutines();
    currentObjectNum = 1;
}

void ActiveRotationEffect::Step() {
    if (m_lastActivated) m_lastActivated->SetActive(false);
    const Ref<SceneObject> object = objectList.at(currentObjectNum - 1);
    object->SetActive(true);
    // The number advances only when the name matches it. Otherwise the next step takes the same
    // object again.
    if (object->Name() != std::to_string(currentObjectNum)) return;
    m_lastActivated = object;
    ++currentObjectNum;
}

Routine ActiveRotationEffect::PlayOnce() {
    while (!IsPastLast()) {
        Step();
        co_await WaitForUnscaledSeconds(m_change_delay);
    }
    Finish();
}

Routine ActiveRotationEffect::PlayLoop() {
    if (StartDelay) co_await WaitForUnscaledSeconds(StartDelayTime);
    while (Active) {
        // A pause holds here, with the present object still shown.
        co_await WaitUntil([this] { return !isPaused; });
        // With three objects the number reaches 4 after the last one, and goes back to 1.
        if (IsPastLast()) currentObjectNum = 1;
        Step();
        co_await WaitForUnscaledSeconds(m_change_delay);
    }
}

}  // namespace zq
