#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class BallUI;
class Label;
class Sprite;

/// One kind of ball in the shop. Its price rises with each that the player owns, and a tap buys at once.
class BallSlot : public Behaviour {
public:
    static void Describe(Schema<BallSlot>& schema);

    void Init(int kind);
    void BuyBall();

    /// The row of the ball table.
    int id = 0;

private:
    void OnFrame() override;

    Ref<BallUI> UImama;
    Ref<Sprite> ballImage;
    Ref<Label> ballPrice;
    Ref<Label> countLabel;
    Ref<Label> skillNameLabel;
    Ref<SceneObject> lockImage;
    Ref<SceneObject> newBallNotice;
    int price = 0;
};

}  // namespace zq
