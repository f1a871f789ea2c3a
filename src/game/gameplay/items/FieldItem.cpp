/*
 * Runs an item's effect when a ball enters its sensor. The base class plays the sound and the
 * pulse, then calls ExcuteAbility; a true answer marks the holder used, and ClearUsedItem frees it
 * later. Until then the item stays active and can act on further balls.
 */
#include "game/gameplay/items/FieldItem.h"

#include "engine/scene/Dice.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/ClickSound.h"
#include "engine/ui/tweens/Tween.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/gameplay/items/FieldItemManager.h"
#include "game/gameplay/items/ItemHolder.h"
#include "game/player/PlayerManager.h"

namespace zq {
namespace {

constexpr float kPulse = 0.1F;
// At this rate one pulse of 0.1 fades in a third of a second.
constexpr float kPulseUndonePerSecond = 0.3F;

}  // namespace

ZQ_BEHAVIOUR(BeamItem);
ZQ_BEHAVIOUR(JumpItem);
ZQ_BEHAVIOUR(StarItem);
ZQ_BEHAVIOUR(DeadItem);
ZQ_BEHAVIOUR(CopyItem);
ZQ_BEHAVIOUR(BounceItem);
ZQ_BEHAVIOUR(RandomShotItem);
ZQ_BEHAVIOUR(ReturnItem);

void FieldItem::OnSensorEnter(SceneObject& other) {
    Ball* ball = Ball::On(other);
    if (!ball) return;
    if (const Ref<ClickSound> sound = Get<ClickSound>()) sound->Play();
    const float scale = Object().LocalScale().x;
    // From 1 the item grows to 1.1, and from 1.05 to 1.15. At 1.1 or more it drops back to 1, so
    // rapid hits cannot inflate it.
    Object().SetLocalScale(Vec3(scale < 1 + kPulse ? scale + kPulse : 1));
    if (ExcuteAbility(*ball)) holder->used = true;
}

void FieldItem::OnFrame() {
    const float scale = Object().LocalScale().x;
    if (scale > 1) Object().SetLocalScale(Vec3(std::max(scale - kPulseUndonePerSecond * Time::Delta(), 1.0F)));
}

void BeamItem::Describe(Schema<BeamItem>& schema) {
    schema.Choice(ZQ_MEMBER(kind), {"NONE", "BEAM_X", "BEAM_Y", "BEAM_BOX"});
}

bool BeamItem::ExcuteAbility(Ball& ball) {
    // A DOUBLE_LASER ball of power 3 hits with 6.
    const int power = ball.skillType == Ball::SkillType::DOUBLE_LASER ? 2 * ball.power : ball.power;
    BlockManager::Instance()->EraseLine(kind, holder->mapX, holder->mapY, power);
    return true;
}

bool JumpItem::ExcuteAbility(Ball& ball) {
    // The speed is kept but the old direction is dropped: straight up, then turned by up to the
    // item's own power in degrees.
    ball.SetVelocity(Rotated({0, Length(ball.Velocity())}, Dice::Range(-power, power)));
    return true;
}

bool StarItem::ExcuteAbility(Ball& /*ball*/) {
    PlayerManager::Instance()->AddStar(1);
    FieldItemManager::Instance()->CreateStarEffect(holder->Object().LocalPosition(), 1, 1.5F);
    holder->Object().SetActive(false);
    // The holder is already free, so it is not marked used.
    return false;
}

void DeadItem::Describe(Schema<DeadItem>& schema) {
    schema.Field(ZQ_MEMBER(tweenColor));
}

bool DeadItem::ExcuteAbility(Ball& ball) {
    // Marked first: taking the last ball ends the turn within this call, and the holder may then hold another item.
    holder->used = true;
    // An IGNORE ball flies on, yet the item still counts as used.
    if (ball.skillType != Ball::SkillType::IGNORE) {
        tweenColor->Restart();
        BallManager::Instance()->SkipBall(ball);
    }
    return false;
}

bool CopyItem::ExcuteAbility(Ball& ball) {
    // Copies are refused, so they cannot multiply themselves.
    if (ball.IsCopy()) return false;
    BallManager::Instance()->MakeCopyBall(ball);
    return true;
}

bool BounceItem::ExcuteAbility(Ball& ball) {
    // The flag sits on the ball, so a second bounce item gives it nothing either and is not marked
    // used by it.
    if (std::exchange(ball.bounceItemTouched, true)) return false;
    ball.bounceState = Ball::BounceState::BOUNCE;
    ++ball.bounceAbleCount;
    return true;
}

bool RandomShotItem::ExcuteAbility(Ball& ball) {
    ball.Swerve();
    return true;
}

bool ReturnItem::ExcuteAbility(Ball& ball) {
    ball.SetVelocity(-ball.Velocity());
    return true;
}

}  // namespace zq
