/*
 * Reflects balls that head out of the field and reports each contact to the ball's skill.
 */
#include "game/gameplay/board/MirrorWall.h"

#include "engine/scene/Schema.h"
#include "game/gameplay/balls/Ball.h"

namespace zq {

ZQ_BEHAVIOUR(MirrorWall);

void MirrorWall::Describe(Schema<MirrorWall>& schema) {
    schema.Field(ZQ_MEMBER(plus));
    schema.Field(ZQ_MEMBER(horizontal));
}

void MirrorWall::OnSensorStay(SceneObject& other) {
    Ball* ball = Ball::On(other);
    if (!ball) return;
    Vec2 velocity = ball->Velocity();
    float& outwards = velocity[horizontal ? 0 : 1];
    // A ball turned back may still overlap the sensor on the next step; flipping it again would
    // send it outwards.
    if (plus ? outwards > 0 : outwards < 0) {
        outwards = -outwards;
        ball->SetVelocity(velocity);
    }
    ball->ExcuteSkillOnHit();
}

}  // namespace zq
