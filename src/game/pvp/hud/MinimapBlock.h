#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace zq {

class Sprite;
class TweenAlpha;

/// One cell of the opponent's minimap. It begins faded, as an empty cell stays.
class MinimapBlock : public Behaviour {
public:
    static void Describe(Schema<MinimapBlock>& schema);

    void On() const;
    /// Fades out, from whatever it shows.
    void Off();
    /// A faded cell stays hidden.
    void SetColor(Color color) const;
    void RotateBlock(float degrees) const { Object().SetLocalRotation(degrees); }

    void ChangeToNormal() const { Become("block_normal"); }
    void ChangeToTriangle(float rotation) const { Become("block_triangle_a", rotation); }
    void ChangeToDouble() const { RotateBlock(0); }
    void ChangeToBombBox() const { Become("block_bomb_1"); }
    void ChangeToBombX() const { Become("block_bomb_2"); }
    void ChangeToBombY() const { Become("block_bomb_3"); }
    void ChangeToBombCross() const { Become("block_bomb_4"); }

private:
    void Become(std::string spriteName, float rotation = 0) const;

    Ref<Sprite> blockImage;
    Ref<TweenAlpha> tweenAlpha;
};

}  // namespace zq
