#pragma once

#include "engine/physics/Contact.h"
#include "engine/scene/Behaviour.h"

namespace zq {

class Ball;
class BlockHolder;
class Sprite;

/// A square block, and the base of the other kinds. It turns contacts into damage, shows the hit, and reports its
/// break. Its holder makes it and keeps its hit points.
class Block : public Behaviour, public ContactListener {
public:
    static void Describe(Schema<Block>& schema);

    virtual void Init(BlockHolder& owner);
    /// Before every move of the board.
    virtual void BeforeWave() {}

    /// Negative damage heals, and none does nothing at all.
    void CollapseSelf(int power, bool isByHalving);
    /// Breaks it outright.
    void CollapseSelf();
    /// Pales it by the share of hit points that it has lost.
    void AlphaLayerApper();

    /// Whether it takes the colour of its row.
    virtual bool IsColored() const { return true; }
    virtual void SetRowColor(Color color);
    /// From the board's step colours.
    void SetGloodColor(int colorType);
    Color DebrisColor() const;

protected:
    virtual void TakeBall(Ball& ball);
    /// Every frame, except while a popup holds the game.
    virtual void FrameCheck() {}
    virtual void BeforeDestroy();

    Ref<BlockHolder> holder;
    Ref<Sprite> ownSprite;
    /// The flash of a hit.
    Ref<Sprite> whiteBail;
    Ref<Sprite> alphaLayer;
    /// Multiplies the damage of balls.
    int iron = 1;

private:
    void OnCollision(const Contact& contact) final;
    void OnFrame() final;
    void ShowHit();
    void Recover(float seconds);

    Vec3 ownScale{1};
    float bloomScale = 0.2F;
    /// For a block that does not take its row's colour.
    Color m_debris;
    int nowScore = 0;
    bool m_isRecovering = false;
};

}  // namespace zq
