/*
 * Gives the special blocks their shape, phases and break effects on top of the base block's damage
 * handling. The phased kinds flip hide when the board is about to move, and their FrameCheck
 * compares it with spriteHide to bring the picture up to date. Each Init calls its base first,
 * because the later steps use the holder and the phase set there. Kind-specific choices read the
 * holder's kind and row, which must be in place by then.
 */
#include "game/gameplay/blocks/BlockKinds.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/ClickSound.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/blocks/BlockColorSetter.h"
#include "game/gameplay/blocks/BlockHolder.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/screens/hud/ImageNumber.h"

namespace zq {
namespace {

constexpr float kTeethIn = 0.25F;
constexpr double kFlameFrameSeconds = 0.1;
/// Light enough to be read on the night sky.
constexpr Color kWithdrawnLabel{0.72F, 0.72F, 0.78F, 1};

}  // namespace

ZQ_BEHAVIOUR(TriBlock);
ZQ_BEHAVIOUR(HideBlock);
ZQ_BEHAVIOUR(ToothBlock);
ZQ_BEHAVIOUR(BombBlock);
ZQ_BEHAVIOUR(UnBreakableBlock);

void TriBlock::Describe(Schema<TriBlock>& schema) {
    schema.Inherit<Block>();
    schema.Field("labelSeat", &TriBlock::m_labelSeat);
    schema.Field("labelScale", &TriBlock::m_labelScale);
}

void TriBlock::Init(BlockHolder& owner) {
    Block::Init(owner);
    // TRI_1 to TRI_4 give 0 to 3, which serves both as the sprite index and as the number of
    // quarter turns.
    const int quarters = static_cast<int>(owner.kind) - static_cast<int>(BlockKind::TRI_1);
    const float degrees = 90.0F * static_cast<float>(quarters);
    ownSprite->SetImage(BlockManager::Instance()->triSprite.at(quarters));
    Object().SetLocalRotation(degrees);
    // A cell is a little taller than wide, so a quarter turn needs the sides swapped to fill it.
    constexpr float kAspect = -static_cast<float>(GlobalDefines::g_BlockTermY) / GlobalDefines::g_BlockTermX;
    // For a cell 10 wide and 11 tall the scale is 1.1 by 1 / 1.1: after the turn the local x axis
    // stands upright, so 10 becomes 11 and 11 becomes 10.
    if (quarters % 2 == 1) Object().SetLocalScale({kAspect, 1 / kAspect, 1});

    // The label belongs to the holder and does not turn with the block, so its seat is worked out
    // here. At 180 degrees the corner is (-1, -1), which flips both offsets.
    const Vec2 corner = Rotated({1, 1}, degrees);
    owner.SeatLabel(m_labelSeat * corner, m_labelScale);
}

void PhasedBlock::Init(BlockHolder& owner) {
    Block::Init(owner);
    hide = owner.mapY % 2 == 0;
}

void PhasedBlock::SetRowColor(Color color) {
    // Kept even while grey is drawn, so that ShowPhase can bring the row's colour back.
    OriginColor = color;
    ownSprite->SetTint(spriteHide ? BlockColorSetter::colorGray : OriginColor);
}

void PhasedBlock::ShowPhase() {
    // Has to change before SetRowColor, which picks grey or the row's colour by it.
    spriteHide = hide;
    SetRowColor(OriginColor);
    holder->gloodLabel->SetColor(hide ? kWithdrawnLabel : kWhite);
    alphaLayer->SetEnabled(!hide);
}

void HideBlock::Describe(Schema<HideBlock>& schema) {
    schema.Inherit<Block>();
    schema.Field(ZQ_MEMBER(showSprite));
    schema.Field(ZQ_MEMBER(hideSprite));
    schema.Field(ZQ_MEMBER(borderObject));
}

void HideBlock::Init(BlockHolder& owner) {
    PhasedBlock::Init(owner);
    ChooseLayer();
    // Drawn outright, because a block that starts visible already matches spriteHide and
    // FrameCheck would skip it.
    Redraw();
}

void HideBlock::BeforeWave() {
    PhasedBlock::BeforeWave();
    // The layer follows the new phase at once; the picture waits for the next FrameCheck.
    ChooseLayer();
}

void HideBlock::ChooseLayer() {
    Object().SetLayer(hide ? "Block_Hide" : "Wall");
}

void HideBlock::FrameCheck() {
    if (hide != spriteHide) Redraw();
}

void HideBlock::Redraw() {
    ShowPhase();
    ownSprite->SetImage(hide ? hideSprite : showSprite);
    borderObject->SetActive(!hide);
}

void ToothBlock::Describe(Schema<ToothBlock>& schema) {
    schema.Inherit<Block>();
    schema.Field(ZQ_MEMBER(teeth));
}

void ToothBlock::Init(BlockHolder& owner) {
    PhasedBlock::Init(owner);
    // Starts at the end position of its phase, so no slide plays on arrival.
    showProcess = hide ? 1 : kTeethIn;
    ShowPhase();
    PlaceTeeth();
}

// Replaces the base version without calling it. In the hidden phase the teeth are out, and only a
// penetrating ball gets through to CollapseSelf.
void ToothBlock::TakeBall(Ball& ball) {
    if (!hide || ball.skillType == Ball::SkillType::PENETRATE) CollapseSelf(ball.power * iron, false);
}

void ToothBlock::FrameCheck() {
    if (hide != spriteHide) ShowPhase();
    // Moves by one a second, so the way between 0.25 and 1 takes 0.75 seconds.
    const float next = std::clamp(showProcess + (hide ? Time::Delta() : -Time::Delta()), kTeethIn, 1.0F);
    if (std::exchange(showProcess, next) != next) PlaceTeeth();
}

void ToothBlock::PlaceTeeth() {
    constexpr Vec3 kOutwards[] = {{0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}};
    for (std::size_t side = 0; side < teeth.size(); ++side) {
        teeth[side]->SetLocalScale({showProcess, showProcess, 1});
        // Keeps the outer edge of a tooth one unit wide in place: at 0.25 its centre is 0.375 out
        // and its half width 0.125, which makes 0.5, the same as at full size.
        teeth[side]->SetLocalPosition(kOutwards[side] * (1 - showProcess) * 0.5F);
    }
}

void BombBlock::Describe(Schema<BombBlock>& schema) {
    schema.Inherit<Block>();
    schema.Field(ZQ_MEMBER(BombSpriteX));
    schema.Field(ZQ_MEMBER(BombSpriteY));
    schema.Field(ZQ_MEMBER(BombSpriteCross));
    schema.Field(ZQ_MEMBER(BombbSpriteBox));
    schema.Field(ZQ_MEMBER(FlameRenderer));
    schema.Field(ZQ_MEMBER(FlameSprites));
}

void BombBlock::Init(BlockHolder& owner) {
    Block::Init(owner);
    if (owner.kind == BlockKind::BOMB_X) ownSprite->SetImage(BombSpriteX);
    if (owner.kind == BlockKind::BOMB_Y) ownSprite->SetImage(BombSpriteY);
    if (owner.kind == BlockKind::BOMB_CROSS) ownSprite->SetImage(BombSpriteCross);
    if (owner.kind == BlockKind::BOMB_BOX) ownSprite->SetImage(BombbSpriteBox);
}

void BombBlock::FrameCheck() {
    // The routine loops without end, so it is started only when none is running. An empty list
    // must not reach it, as the frame index is taken modulo the list's size.
    if (!flameCoroutine.IsRunning() && !FlameSprites.empty()) flameCoroutine = Start(FlameEffect());
}

Routine BombBlock::FlameEffect() {
    for (std::size_t frame = 0;; ++frame) {
        FlameRenderer->SetImage(FlameSprites[frame % FlameSprites.size()]);
        co_await WaitForUnscaledSeconds(kFlameFrameSeconds);
    }
}

void BombBlock::BeforeDestroy() {
    Get<ClickSound>()->Play();
    // CollapseSelf has already brought this bomb to zero hit points, so another plain CollapseSelf
    // on it does nothing. The holder leaves the grid only after this method returns.
    BlockManager::Instance()->DestroyLine(holder->kind, holder->mapX, holder->mapY);
    Block::BeforeDestroy();
}

void UnBreakableBlock::Describe(Schema<UnBreakableBlock>& schema) {
    schema.Inherit<Block>();
}

void UnBreakableBlock::Init(BlockHolder& owner) {
    Block::Init(owner);
    whiteBail->Object().SetActive(false);
    // Makes the damage of any ball zero, and CollapseSelf returns on zero before it touches the
    // holder.
    iron = 0;
}

// Leaves out the base version, so a break neither lowers blockCount nor adds score, and nowScore
// stays 0.
void UnBreakableBlock::BeforeDestroy() {
    Log::Info("????");
}

}  // namespace zq
