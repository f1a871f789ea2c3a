#pragma once

#include "engine/physics/Contact.h"
#include "engine/scene/Behaviour.h"
#include "game/gameplay/GlobalDefines.h"

namespace zq {

class Ball;
class ItemHolder;
class Tween;

/// Acts on every ball that flies through it, until the turn in which it first acted ends.
class FieldItem : public Behaviour, public ContactListener {
public:
    Ref<ItemHolder> holder;

protected:
    /// Answers whether the item has been used.
    virtual bool ExcuteAbility(Ball& ball) = 0;

private:
    void OnSensorEnter(SceneObject& other) final;
    void OnFrame() final;
};

/// Hits a row, a column or the cells around it with the ball's power.
class BeamItem final : public FieldItem {
public:
    static void Describe(Schema<BeamItem>& schema);

private:
    bool ExcuteAbility(Ball& ball) override;

    ItemKind kind = ItemKind::BEAM_X;
};

/// Sends the ball upwards.
class JumpItem final : public FieldItem {
    bool ExcuteAbility(Ball& ball) override;

    /// Degrees to either side.
    float power = 70;
};

/// Gives a star, and is gone at once.
class StarItem final : public FieldItem {
    bool ExcuteAbility(Ball& ball) override;
};

/// Takes the ball out of the shot.
class DeadItem final : public FieldItem {
public:
    static void Describe(Schema<DeadItem>& schema);

private:
    bool ExcuteAbility(Ball& ball) override;

    Ref<Tween> tweenColor;
};

/// Adds a copy of any ball that is not a copy itself.
class CopyItem final : public FieldItem {
    bool ExcuteAbility(Ball& ball) override;
};

/// Gives a ball one more bounce off the floor, once in a flight.
class BounceItem final : public FieldItem {
    bool ExcuteAbility(Ball& ball) override;
};

/// Turns the ball by a random angle. No map or row places it.
class RandomShotItem final : public FieldItem {
    bool ExcuteAbility(Ball& ball) override;
};

/// Sends the ball back the way it came. No map or row places it.
class ReturnItem final : public FieldItem {
    bool ExcuteAbility(Ball& ball) override;
};

}  // namespace zq
