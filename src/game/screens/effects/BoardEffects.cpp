/*
 * Runs short effects that count time in OnFrame or in a routine and destroy their own object at
 * the end. Nearly all use scaled time, and the explosion's frames use unscaled time. The star is
 * the most involved: it drifts for its delay, then flies to a target fixed at creation.
 */
#include "game/screens/effects/BoardEffects.h"

#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/ClickSound.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/gameplay/items/FieldItemManager.h"

namespace zq {
namespace {

void Shift(SceneObject& object, Vec3 by) {
    object.SetLocalPosition(object.LocalPosition() + by);
}

void Grow(SceneObject& object, float by) {
    object.SetLocalScale(object.LocalScale() + Vec3(by, by, 0));
}

}  // namespace

ZQ_BEHAVIOUR(BeamEffect);
ZQ_BEHAVIOUR(BeamoxEffect);
ZQ_BEHAVIOUR(BombExplosionEffect);
ZQ_BEHAVIOUR(AdderEffect);
ZQ_BEHAVIOUR(AllClearEffect);
ZQ_BEHAVIOUR(StarEffect);
ZQ_BEHAVIOUR(boomDestroy);

void BeamEffect::Describe(Schema<BeamEffect>& schema) {
    schema.Field(ZQ_MEMBER(ownSprite));
    schema.Field(ZQ_MEMBER(childBeam));
}

void BeamEffect::OnCreate() {
    ownSprite->SetAlpha(0.8F);
}

void BeamEffect::OnFrame() {
    const float alpha = ownSprite->Alpha() - Time::Delta() * GlobalDefines::g_BeamSpeed;
    ownSprite->SetAlpha(alpha);
    // The child shows on every second frame only, with the same alpha as the beam.
    childBeam->SetTint(kWhite.WithAlpha(glitter ? 0 : alpha));
    glitter = !glitter;
    if (alpha <= 0) Object().Destroy();
}

void BeamoxEffect::Describe(Schema<BeamoxEffect>& schema) {
    schema.Inherit<BeamEffect>();
}

void BombExplosionEffect::Describe(Schema<BombExplosionEffect>& schema) {
    schema.Field(ZQ_MEMBER(EffectSprites));
    schema.Field(ZQ_MEMBER(EffectRenderer));
}

Routine BombExplosionEffect::Run() {
    constexpr double kFrameSeconds = 0.075;
    for (const SpriteImage& frame : EffectSprites) {
        EffectRenderer->SetImage(frame);
        // Each image stays for 0.075 seconds, so eight take about 0.6. An empty list destroys the
        // object at once.
        co_await WaitForUnscaledSeconds(kFrameSeconds);
    }
    Object().Destroy();
}

void AdderEffect::OnFrame() {
    constexpr float kRisePerSecond = 100;
    Timer -= Time::Delta();
    Shift(Object(), {0, kRisePerSecond * Time::Delta(), 0});
    if (Timer < 0) Object().Destroy();
}

void AllClearEffect::Describe(Schema<AllClearEffect>& schema) {
    schema.Field(ZQ_MEMBER(bell));
}

void AllClearEffect::OnFrame() {
    // The flag is set only once the bell is enabled, so a bell enabled late still plays, and plays
    // once.
    if (bell->IsEnabled() && !std::exchange(bellPlayed, true)) bell->Play();
    timer -= Time::Delta();
    // Star 5 comes at 4.8, and each further one 0.2 later and 100 to the right.
    if (starCount > 0 && timer < 3.8F + 0.2F * static_cast<float>(starCount)) {
        // Counts 5 down to 1 give offsets from -200 to 200, a row centred on this object. At most
        // one star is made per frame, so after a long frame the rest follow on the next ones.
        const Vec3 position = Object().LocalPosition() + Vec3(300 - starCount * 100, 100, 0);
        FieldItemManager::Instance()->CreateStarEffect(position, starCount == 5 ? 5 : 0, 1.5F);
        --starCount;
    }
    if (timer < 3) Object().Destroy();
}

void StarEffect::OnCreate() {
    target = Object().LocalPosition() + Vec3(0, 50, 0);
}

void StarEffect::OnFrame() {
    if (delayTime > 0) Drift(Time::Delta());
    // Tested again rather than with else, so the flight begins in the same frame in which the
    // delay runs out.
    if (delayTime <= 0) Fly(Time::Delta());
}

void StarEffect::Drift(float seconds) {
    delayTime -= seconds;
    if (delayTime > 0) {
        // The push is weighted by the delay that remains, so the drift slows down to nothing as it
        // ends.
        Shift(Object(), delayMove * delayTime * seconds * 4.0F / GlobalDefines::g_FireworkDelay);
        Grow(Object(), 100 * seconds / GlobalDefines::g_FireworkDelay);
    }
    // The sideways distance left is also the speed, because the flight lasts one second. Without a
    // delay this never runs, and x stays 0, which suits a star that is already below its target.
    m_speed.x = target.x - Object().LocalPosition().x;
}

void StarEffect::Fly(float seconds) {
    // It eases towards its target, and covers the last stretch at a steady speed.
    constexpr float kLastStretchSeconds = 0.2F;
    Timer -= seconds;
    Grow(Object(), -75 * seconds);
    const bool isEasing = Timer >= kLastStretchSeconds;
    Shift(Object(), Vec3(m_speed.x, isEasing ? (target.y - Object().LocalPosition().y) * 2 : m_speed.y, 0) * seconds);
    // The speed that would cover the remaining height in the remaining time: 10 units with 0.25
    // seconds left give 40. The value from the last easing frame carries the final stretch. Timer
    // is at least 0.2 here, so the division is sound.
    if (isEasing) m_speed.y = (target.y - Object().LocalPosition().y) / Timer;
    if (Timer < 0) Object().Destroy();
}

void boomDestroy::Describe(Schema<boomDestroy>& schema) {
    schema.Field(ZQ_MEMBER(deadLine));
}

void boomDestroy::OnFrame() {
    timer += Time::Delta();
    if (timer > deadLine) Object().Destroy();
}

}  // namespace zq
