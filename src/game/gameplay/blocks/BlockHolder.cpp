/*
 * Runs the life of a block's cell, from filling it to leaving the board. Init builds the block
 * from a sample and enters the holder in the grid; Lose then changes hp at once, while OnFrame
 * lets the label follow through showHP. When the block breaks, BoomServe plays the effects and
 * Leave takes the holder off the grid and deactivates it. A holder can be filled again, so Init
 * resets what the last block left behind.
 */
#include "game/gameplay/blocks/BlockHolder.h"

#include <algorithm>

#include "engine/scene/Schema.h"
#include "engine/ui/tweens/Tween.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/gameplay/blocks/Block.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/gameplay/board/HolderPool.h"
#include "game/screens/hud/ImageNumber.h"

namespace zq {
namespace {

constexpr int kLabelSort = 50;
/// A damage number rises for this long, and fades at the very end.
constexpr float kDamageSeconds = 0.2F;
constexpr float kHalvingSeconds = 0.5F;
constexpr float kDamageFadeSeconds = 0.05F;

}  // namespace

ZQ_BEHAVIOUR(BlockHolder);

void BlockHolder::Describe(Schema<BlockHolder>& schema) {
    schema.Inherit<MapHolder>();
    schema.Field(ZQ_MEMBER(gloodLabel));
    schema.Field(ZQ_MEMBER(DoubleSprite));
    schema.Field(ZQ_MEMBER(damageList));
    schema.Field(ZQ_MEMBER(normalColor));
    schema.Field(ZQ_MEMBER(criticalColor));
    schema.Field(ZQ_MEMBER(normalSize));
    schema.Field(ZQ_MEMBER(criticalSize));
    schema.Handler(ZQ_MEMBER(Deactive));
}

// The range checks rely on the triangle kinds, and the bomb kinds, standing together in BlockKind.
BlockHolder::SampleType BlockHolder::GetTypeByKind(BlockKind kind) {
    if (kind >= BlockKind::TRI_1 && kind <= BlockKind::TRI_4) return SampleType::TRI;
    if (kind >= BlockKind::BOMB_X && kind <= BlockKind::BOMB_BOX) return SampleType::BOMB;
    if (kind == BlockKind::HIDE) return SampleType::HIDE;
    if (kind == BlockKind::TOOTH) return SampleType::TOOTH;
    return kind == BlockKind::UNBREAKABLE ? SampleType::UNBREAKABLE : SampleType::TETRA;
}

void BlockHolder::Init(BlockKind blockKind, int hitPoints, bool doubled, int mapSubValue, int cellCode) {
    if (fakeHolder) return;
    if (block) Discard(block->Object());
    holderKind = GlobalDefines::g_HolderKind::BLOCK;
    kind = blockKind;
    // A sub value of 1 restores a doubled square without doubling its hit points again; Init takes
    // them as given.
    doub = doubled || (kind == BlockKind::TETRA && mapSubValue == 1);
    subValue = doub && kind == BlockKind::TETRA ? 1 : mapSubValue;
    OriginalPositionData = cellCode;
    // SetHP fills maxHP only while it is zero, so the last block's maximum has to go first.
    maxHP = 0;
    SetHP(hitPoints);

    gloodLabel->Object().SetActive(IsBreakable());
    gloodLabel->SetColor(kWhite);
    SetGloodLabelSort(kLabelSort);
    // Centres the label before the block's own Init, because a triangle then seats it elsewhere.
    SeatLabel(Vec2(0), 1);
    DoubleSprite->SetEnabled(doub);

    BlockManager& board = *BlockManager::Instance();
    // The number of the SampleType is the index into blockSamples, so the two must keep the same
    // order.
    block = InstantiateWith(board.blockSamples.at(static_cast<int>(GetTypeByKind(kind))), Object());
    block->Object().SetName("Block_" + std::to_string(id));
    block->Init(*this);
    board.Occupy(*this);
}

// With hp 50 and 53 on the label, a loss of 10 first sets the label to 50, then hp to 40, and
// OnFrame counts down the ten. The sums are done in double so that the subtraction cannot overflow
// an int. Healing raises maxHP by the same amount: -3 turns 5 of 10 into 8 of 13.
void BlockHolder::Lose(int hitPoints) {
    if (std::exchange(showHP, hp) != hp) gloodLabel->SetNumber(showHP);
    hp = std::max(TruncateToInt(static_cast<double>(hp) - hitPoints), 0);
    if (hitPoints < 0) maxHP = TruncateToInt(static_cast<double>(maxHP) - hitPoints);
}

void BlockHolder::AddGlood(int hitPoints) {
    Lose(TruncateToInt(-static_cast<double>(hitPoints)));
}

void BlockHolder::SetHP(int hitPoints) {
    showHP = hp = hitPoints;
    if (maxHP == 0) maxHP = hitPoints;
    gloodLabel->SetNumber(showHP);
}

void BlockHolder::SetGloodLabelSort(int sort) {
    gloodLabel->SetSort(sort);
    // One below the label, so the number stays on top of the mark.
    DoubleSprite->SetDepth(sort - 1);
}

// Moves the label's parent and leaves the label's own transform alone.
void BlockHolder::SeatLabel(Vec2 position, float scale) {
    const Ref<SceneObject> seat = gloodLabel->Object().Parent();
    seat->SetLocalPosition({position, 0});
    seat->SetLocalScale({scale, scale, 1});
}

void BlockHolder::DisplayDamage(int damage, bool isByHalving) {
    if (damageList.empty()) return;
    const auto free = std::find_if(damageList.begin(), damageList.end(),
                                   [](const Ref<ImageNumber>& number) { return !number->Object().IsActive(); });
    const bool isFree = free != damageList.end();
    // With none free, the numbers are taken over in turn: of three, 0, 1, 2 and then 0 again.
    ImageNumber& number = isFree ? **free : *damageList[firstReplacedIndex++ % damageList.size()];
    number.SetNumber(damage);
    number.SetColor(damage > 1 ? criticalColor : normalColor);
    number.Get<TweenScale>()->to = Vec3(damage > 1 ? criticalSize : normalSize);
    number.Object().SetActive(true);

    // A number that is taken over keeps its timing.
    const float seconds = isByHalving ? kHalvingSeconds : kDamageSeconds;
    for (const Ref<Tween>& tween : number.Object().GetAllBelow<Tween>()) {
        const bool isDigitsFade = &tween->Object() != &number.Object();
        // The tween on the number itself lasts the whole time, while those below it wait until
        // 0.05 seconds before the end: 0.15 for a normal hit, 0.45 for a halving.
        if (isFree) (isDigitsFade ? tween->delay : tween->duration) = seconds - (isDigitsFade ? kDamageFadeSeconds : 0);
        tween->Restart();
    }
}

void BlockHolder::BoomServe(int score) {
    BlockManager& board = *BlockManager::Instance();
    board.MakeNewBoom(*this, score);
    if (GetTypeByKind(kind) == SampleType::BOMB) board.Explosion(*this);
    // Comes last, since it clears the grid entry and switches the holder off.
    Leave();
}

void BlockHolder::Leave() {
    if (!fakeHolder) BlockManager::Instance()->BlockMapRemove(*this);
    Object().SetActive(false);
}

void BlockHolder::OnFrame() {
    if (showHP == hp) return;
    showHP += showHP < hp ? 1 : -1;
    gloodLabel->SetNumber(showHP);
}

void BlockHolder::OnDisable() {
    // Frees all damage numbers, so that none is still showing when the holder is used again.
    for (const Ref<ImageNumber>& number : damageList) number->Object().SetActive(false);
}

void BlockHolder::BeforeWave() {
    block->BeforeWave();
}

void BlockHolder::OverTrigger() {
    // An unbreakable block just leaves, and so does not end the game.
    IsBreakable() ? BlockManager::Instance()->ReachEndLine() : Leave();
}

}  // namespace zq
