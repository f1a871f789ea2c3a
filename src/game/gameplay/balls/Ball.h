#pragma once

#include "engine/physics/Contact.h"
#include "engine/scene/Behaviour.h"

namespace zq {

class Body;
class Collider;
class Sprite;

/// Physics moves and bounces a ball; this keeps it from crawling, stalling or getting lost, lands it, and gives it its
/// skill. Its object is a child of the ball parent, whose x axis is the floor line.
class Ball : public Behaviour, public ContactListener {
public:
    enum class BounceState { NONE, BOUNCE, BOUNCED };
    enum class SkillType { NONE, DOUBLE_LASER, RANDOM_HIT, IGNORE, MIRROR, PENETRATE, SERACH, BOOMERANG };
    enum class g_BallKind { BASE, COPY, BOUNCE, BOUNCY_COPY, END };

    static void Describe(Schema<Ball>& schema);
    /// Null unless the object is a ball.
    static Ball* On(const SceneObject& object);

    /// It has touched the floor.
    virtual void DownTrigger();
    /// Along the floor; it reports to `BallManager::DownCallback` when it is there.
    void RollToPoint(Vec3 goal) { Start(Roll(goal)); }
    void Freeze();
    void UnFreeze();
    /// At rest and upright.
    void Refresh();
    void ExcuteSkillOnHit();
    /// By a random angle of up to 70 degrees.
    void Swerve();

    bool IsCopy() const { return kind == g_BallKind::COPY || kind == g_BallKind::BOUNCY_COPY; }
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);

    Ref<Body> ownBody;
    Ref<Collider> ownCollider;
    Ref<Sprite> ownSprite;

    g_BallKind kind = g_BallKind::BASE;
    SkillType skillType = SkillType::NONE;
    /// Its place in its list.
    int id = 0;
    int power = 1;

    /// In flight.
    bool isRunning = false;
    /// It has landed, or been taken out, in this shot.
    bool moveFinished = false;
    BounceState bounceState = BounceState::NONE;
    int bounceAbleCount = 0;
    // What items have done to it in this flight.
    bool bounceItemTouched = false;
    bool isCopyed = false;
    /// It has hardly moved for seconds. It stays in play, but stops spinning.
    bool stoped = false;
    float stopTimer = 0;

private:
    void OnFrame() override;
    void OnDisable() override { isRunning = false; }
    void OnCollision(const Contact& contact) override;
    void KeepMoving(Vec2 velocity);
    Routine Roll(Vec3 goal);

    bool freeze = false;
    Vec2 freezeVec{0};
    bool rolled = false;
};

/// A copy that vanishes where it lands.
class CopyBall final : public Ball {
public:
    static void Describe(Schema<CopyBall>& schema);
    void DownTrigger() override;
};

/// Its shield takes the first touch of the floor.
class BounceBall final : public Ball {
public:
    static void Describe(Schema<BounceBall>& schema);
    void DownTrigger() override;

    bool Bounced = false;

private:
    Ref<Sprite> shield;
};

/// The copy of a shielded ball.
class BounceCopyBall final : public Ball {
public:
    static void Describe(Schema<BounceCopyBall>& schema);
    void DownTrigger() override;
    /// Whether the shield is spent.
    void SetOnce(bool spent);

private:
    Ref<Sprite> shield;
    bool once = false;
};

/// The floor.
class CatchGrass final : public Behaviour, public ContactListener {
    void OnCollision(const Contact& contact) override;
};

}  // namespace zq
