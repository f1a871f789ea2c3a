#pragma once

#include "game/gameplay/board/MapHolder.h"

namespace zq {

class Block;
class ImageNumber;
class Sprite;

/// The cell of a block. It keeps the hit points, and shows them and the damage taken.
class BlockHolder final : public MapHolder {
public:
    enum class SampleType { TETRA, TRI, HIDE, TOOTH, BOMB, UNBREAKABLE };

    static void Describe(Schema<BlockHolder>& schema);
    static SampleType GetTypeByKind(BlockKind kind);

    /// Fills the cell that it stands in with a new block.
    void Init(BlockKind blockKind, int hitPoints, bool doubled, int mapSubValue, int cellCode);
    bool IsBreakable() const { return kind != BlockKind::UNBREAKABLE; }

    /// Takes hit points off, or adds them when negative. The label catches up with the last change first.
    void Lose(int hitPoints);
    void AddGlood(int hitPoints);
    /// Without counting towards it.
    void SetHP(int hitPoints);
    void DisplayDamage(int damage, bool isByHalving);
    /// The holder's part of a break: the effect, and leaving the board.
    void BoomServe(int score);

    void SetGloodLabelSort(int sort);
    /// Moves the label off the centre, and sizes it, for a block that does not fill its cell.
    void SeatLabel(Vec2 position, float scale);
    void Deactive(Ref<SceneObject> object) { object->SetActive(false); }

    Ref<Block> block;
    BlockKind kind = BlockKind::TETRA;
    int hp = 0;
    int maxHP = 0;
    /// What the label shows; it counts towards `hp` by one a frame.
    int showHP = 0;
    bool doub = false;
    /// 1 for a doubled square, which is how a snapshot remembers it.
    int subValue = 0;
    int OriginalPositionData = 0;
    /// Its place in the colour cycle; -1 when doubled.
    int BlockColorIndex = 0;
    Ref<ImageNumber> gloodLabel;

private:
    void OnFrame() override;
    void OnDisable() override;
    void BeforeWave() override;
    void OverTrigger() override;
    void Leave();

    Ref<Sprite> DoubleSprite;
    std::vector<Ref<ImageNumber>> damageList;
    /// The next damage number to take over when all are showing.
    std::size_t firstReplacedIndex = 0;
    Color normalColor;
    Color criticalColor;
    float normalSize = 1;
    float criticalSize = 1;
};

}  // namespace zq
