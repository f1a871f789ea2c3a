#pragma once

#include <array>

#include "engine/graphics/Atlas.h"
#include "game/gameplay/blocks/Block.h"

// The blocks that are more than a square.

namespace zq {

/// Half a cell. Its template has the right angle at the bottom left; each further kind is a quarter turn on.
class TriBlock final : public Block {
public:
    static void Describe(Schema<TriBlock>& schema);
    void Init(BlockHolder& owner) override;

private:
    /// Where the number sits, before the turn.
    Vec2 m_labelSeat{0};
    float m_labelScale = 1;
};

/// A block with two states that swap at every move of the board. It is withdrawn, and grey, on the even rows.
class PhasedBlock : public Block {
public:
    void Init(BlockHolder& owner) override;
    void BeforeWave() override { hide = !hide; }
    void SetRowColor(Color color) override;

protected:
    void ShowPhase();

    bool hide = true;
    /// The state that is drawn.
    bool spriteHide = false;

private:
    Color OriginColor;
};

/// While it is hidden, ordinary balls fly through it.
class HideBlock final : public PhasedBlock {
public:
    static void Describe(Schema<HideBlock>& schema);
    void Init(BlockHolder& owner) override;
    void BeforeWave() override;

private:
    void FrameCheck() override;
    void ChooseLayer();
    void Redraw();

    SpriteImage showSprite;
    SpriteImage hideSprite;
    Ref<SceneObject> borderObject;
};

/// While its teeth are out, only a penetrating ball hurts it.
class ToothBlock final : public PhasedBlock {
public:
    static void Describe(Schema<ToothBlock>& schema);
    void Init(BlockHolder& owner) override;

private:
    void TakeBall(Ball& ball) override;
    void FrameCheck() override;
    void PlaceTeeth();

    /// Top, left, bottom, right.
    std::array<Ref<SceneObject>, 4> teeth;
    /// How far they are out.
    float showProcess = 1;
};

/// Takes its row, its column, both, or the cells around it along when it breaks.
class BombBlock final : public Block {
public:
    static void Describe(Schema<BombBlock>& schema);
    void Init(BlockHolder& owner) override;
    bool IsColored() const override { return false; }

private:
    void FrameCheck() override;
    void BeforeDestroy() override;
    Routine FlameEffect();

    SpriteImage BombSpriteX;
    SpriteImage BombSpriteY;
    SpriteImage BombSpriteCross;
    SpriteImage BombbSpriteBox;
    Ref<Sprite> FlameRenderer;
    std::vector<SpriteImage> FlameSprites;
    RoutineHandle flameCoroutine;
};

/// Balls, beams and blasts leave it whole; it counts for nothing, and is harmless at the end line.
class UnBreakableBlock final : public Block {
public:
    static void Describe(Schema<UnBreakableBlock>& schema);
    void Init(BlockHolder& owner) override;
    bool IsColored() const override { return false; }

private:
    void BeforeDestroy() override;
};

}  // namespace zq
