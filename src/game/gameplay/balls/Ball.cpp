/*
 * Keeps balls moving while physics flies them, and handles their landing. `CatchGrass` turns a
 * floor contact into the virtual `DownTrigger`, where each kind of ball decides whether it bounces
 * on or is down. A plain ball stops on the floor line and reports to `BallManager`; `Roll` later
 * takes it to its goal and reports again. Copies report through `CopyDownTrigger` and are
 * discarded.
 */
#include "game/gameplay/balls/Ball.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Dice.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/ClickSound.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/gameplay/blocks/Block.h"
#include "game/gameplay/board/HolderPool.h"

namespace zq {
namespace {

constexpr float kSpinPerSecond = 1080;
/// Of a direction's y: any flatter flight is nudged, downwards when it is above `kNudgeHeight`.
constexpr float kFlattest = 0.1F;
constexpr float kNudgeHeight = 2.5F;
// Squares of speeds.
constexpr float kSlow = 60;
// A speed of about 2.2.
constexpr float kStuck = 5;
// A force along the flight, not a squared speed.
constexpr float kBoost = 5;
constexpr float kSecondsUntilStuck = 3;
constexpr float kLostBeyond = 1000;
constexpr float kFarthestLanding = 343;
constexpr float kRollSpeed = GlobalDefines::g_BallSpeed * 3;
constexpr float kWidestSwerve = 70;
constexpr int kLuckyPower = 5;
/// The pentatonic scale, tuned as the pack tool tunes the music (by equal semitones): a stream of balls plays a run
/// instead of hammering on one note.
constexpr float kHitPitches[] = {1, 1.122462F, 1.259921F, 1.498307F, 1.681793F, 1.498307F, 1.259921F, 1.122462F};

}  // namespace

ZQ_BEHAVIOUR(Ball);
ZQ_BEHAVIOUR(CopyBall);
ZQ_BEHAVIOUR(BounceBall);
ZQ_BEHAVIOUR(BounceCopyBall);
ZQ_BEHAVIOUR(CatchGrass);

void Ball::Describe(Schema<Ball>& schema) {
    schema.Field(ZQ_MEMBER(ownBody));
    schema.Field(ZQ_MEMBER(ownCollider));
    schema.Field(ZQ_MEMBER(ownSprite));
    schema.Choice(ZQ_MEMBER(kind), {"BASE", "COPY", "BOUNCE", "BOUNCY_COPY"});
}

Ball* Ball::On(const SceneObject& object) {
    return object.Tag() == "Ball" ? object.Get<Ball>().Get() : nullptr;
}

Vec2 Ball::Velocity() const {
    return ownBody->Velocity();
}

void Ball::SetVelocity(Vec2 velocity) {
    ownBody->SetVelocity(velocity);
}

void Ball::OnFrame() {
    SceneObject& object = Object();
    const Vec2 velocity = Velocity();
    if (!stoped && Dot(velocity, velocity) > 1) {
        object.SetLocalRotation(std::fmod(object.LocalRotation() + kSpinPerSecond * Time::Delta(), 360.0F));
    }
    KeepMoving(velocity);

    // Rolling and frozen balls have no velocity of their own, so counting them would mark them as
    // stuck. Once `stoped` is set, this block is skipped and does not clear it again.
    if (!rolled && !freeze && !stoped) {
        stopTimer = Dot(velocity, velocity) < kStuck ? stopTimer + Time::Delta() : 0;
        stoped = stopTimer > kSecondsUntilStuck;
    }
    if (!Rect{Vec2(-kLostBeyond), Vec2(kLostBeyond)}.Contains(object.LocalPosition())) object.SetLocalPosition(Vec3(0));
}

void Ball::KeepMoving(Vec2 velocity) {
    const Vec2 direction = Normalized(velocity);
    // In a unit vector a small y already means a large x, so the x test only leaves out a ball at
    // rest.
    if (std::abs(direction.x) >= kFlattest && std::abs(direction.y) < kFlattest) {
        // The height decides only for exactly level flight. Otherwise the push follows the way the
        // ball already drifts: (0.998, -0.06) is pushed down at any height.
        const bool goesDown = direction.y == 0 ? Object().LocalPosition().y > kNudgeHeight : direction.y < 0;
        ownBody->AddForce({0, goesDown ? -1 : 1});
    }
    // A landed ball is a trigger and must stay put, so it gets no boost; nor does a ball whose
    // power is 0.
    if (power != 0 && !ownCollider->IsTrigger() && Dot(velocity, velocity) < kSlow)
        ownBody->AddForce(direction * kBoost);
}

void Ball::OnCollision(const Contact& contact) {
    if (!contact.other.Get<Block>()) return;
    const Ref<ClickSound> sound = Get<ClickSound>();
    // Balls with neighbouring ids sound neighbouring steps; id 9 takes entry 1.
    sound->pitch = kHitPitches[id % std::size(kHitPitches)];
    sound->Play();
}

void Ball::DownTrigger() {
    if (bounceState == BounceState::BOUNCE) {
        // With a count of 2, the first two touches bounce and the third lands. A count of 0 still
        // gives one bounce.
        if (--bounceAbleCount <= 0) bounceState = BounceState::BOUNCED;
        return;
    }
    Refresh();
    Object().SetLocalPosition({std::clamp(Object().LocalPosition().x, -kFarthestLanding, kFarthestLanding), 0, 0});
    // From here on `KeepMoving` leaves the ball's speed alone. All landing state is set before the
    // manager hears of it.
    ownCollider->SetTrigger(true);
    isRunning = false;
    moveFinished = true;
    BallManager::Instance()->DownTrigger(*this);
}

Routine Ball::Roll(Vec3 goal) {
    constexpr float kCutShortSeconds = 0.01F;
    rolled = true;
    const Vec2 way = goal - Object().LocalPosition();
    // 600 units at 1200 a second take 0.5 seconds, less 0.01; the jump to the goal below covers
    // the rest. With no way to go the loop is skipped.
    for (float left = Length(way) / kRollSpeed - kCutShortSeconds; left > 0; co_await NextFrame()) {
        // Still waits for the next frame, but uses up no rolling time.
        if (BallManager::Instance()->shootFreeze) continue;
        Object().SetLocalPosition(Object().LocalPosition() + Vec3(Normalized(way) * kRollSpeed * Time::Delta(), 0));
        left -= Time::Delta();
    }
    rolled = false;
    Object().SetLocalPosition(goal);
    Refresh();
    BallManager::Instance()->DownCallback(*this);
}

void Ball::Freeze() {
    // A second call must not overwrite the saved velocity with zero.
    if (std::exchange(freeze, true)) return;
    freezeVec = Velocity();
    SetVelocity(Vec2(0));
}

void Ball::UnFreeze() {
    if (std::exchange(freeze, false)) SetVelocity(freezeVec);
}

void Ball::Refresh() {
    SetVelocity(Vec2(0));
    Object().SetLocalRotation(0);
}

void Ball::Swerve() {
    SetVelocity(Rotated(Velocity(), Dice::Range(-kWidestSwerve, kWidestSwerve)));
}

void Ball::ExcuteSkillOnHit() {
    if (skillType == SkillType::BOOMERANG) Swerve();
    // Drawn anew at each hit, so the power of the last hit does not carry over.
    if (skillType == SkillType::RANDOM_HIT) power = Dice::Range(0, 2) == 1 ? kLuckyPower : 0;
}

void CopyBall::Describe(Schema<CopyBall>& schema) {
    schema.Inherit<Ball>();
}

void CopyBall::DownTrigger() {
    // Reports first, while the ball is still whole, and discards it after.
    BallManager::Instance()->CopyDownTrigger(*this);
    Discard(Object());
}

void BounceBall::Describe(Schema<BounceBall>& schema) {
    schema.Inherit<Ball>();
    schema.Field(ZQ_MEMBER(shield));
}

void BounceBall::DownTrigger() {
    Log::Info("{}Down Trigger / {}", Object().Name(), Bounced ? "Bounced" : "Not Bounced");
    shield->SetEnabled(false);
    // The first touch only sets `Bounced` and the ball flies on; the next one reports it down.
    if (std::exchange(Bounced, true)) BallManager::Instance()->DownTrigger(*this);
}

void BounceCopyBall::Describe(Schema<BounceCopyBall>& schema) {
    schema.Inherit<Ball>();
    schema.Field(ZQ_MEMBER(shield));
}

void BounceCopyBall::SetOnce(bool spent) {
    once = spent;
    shield->SetEnabled(!spent);
}

void BounceCopyBall::DownTrigger() {
    // The first touch spends the shield through `SetOnce`, which keeps flag and picture in step;
    // the second removes the copy.
    if (!once) return SetOnce(true);
    BallManager::Instance()->CopyDownTrigger(*this);
    Discard(Object());
}

void CatchGrass::OnCollision(const Contact& contact) {
    if (Ball* ball = Ball::On(contact.other)) ball->DownTrigger();
}

}  // namespace zq
