/*
 * Turns a ball's contact into damage, and the damage into either a hit effect or a break.
 * OnCollision leads through TakeBall to CollapseSelf, which changes the holder's hit points before
 * it chooses between ShowHit and the break. ShowHit only sets the first state of the effect;
 * OnFrame then plays it out through Recover until m_isRecovering falls. Init has to set the holder
 * before any of this runs.
 */
#include "game/gameplay/blocks/Block.h"

#include <algorithm>

#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/gameplay/blocks/BlockHolder.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/player/PlayerManager.h"
#include "game/pvp/BoardHooks.h"

namespace zq {
namespace {

constexpr float kFlashAlpha = 0.75F;
constexpr float kFlashStartScale = 0.6F;
constexpr float kFlashEndScale = 1.2F;
// By the second.
constexpr float kFlashFade = 5;
constexpr float kFlashGrowth = 15;
constexpr float kSwellsUndone = 32;
/// The overlay's alpha at no hit points.
constexpr float kPalest = 50.0F / 255;

}  // namespace

ZQ_BEHAVIOUR(Block);

void Block::Describe(Schema<Block>& schema) {
    schema.Field(ZQ_MEMBER(ownSprite));
    schema.Field(ZQ_MEMBER(whiteBail));
    schema.Field(ZQ_MEMBER(alphaLayer));
    schema.Field(ZQ_MEMBER(ownScale));
    schema.Field(ZQ_MEMBER(bloomScale));
    schema.Field("debris", &Block::m_debris);
}

void Block::Init(BlockHolder& owner) {
    holder = owner;
}

// A holder at zero takes no more balls, so a second contact cannot break the block again.
void Block::OnCollision(const Contact& contact) {
    Ball* ball = Ball::On(contact.other);
    if (ball && holder->hp > 0) TakeBall(*ball);
}

void Block::TakeBall(Ball& ball) {
    ball.ExcuteSkillOnHit();
    ball.stoped = false;
    ball.stopTimer = 0;
    CollapseSelf(ball.power * iron, false);
    AlphaLayerApper();
}

// At zero hit points the power is zero too, so a repeated call does nothing.
void Block::CollapseSelf() {
    CollapseSelf(holder->hp, false);
}

void Block::CollapseSelf(int power, bool isByHalving) {
    if (power == 0) return;
    holder->Lose(power);
    if (holder->hp > 0) {
        holder->DisplayDamage(power, isByHalving);
        ShowHit();
    } else {
        // Goes first because it sets nowScore, which BoomServe needs.
        BeforeDestroy();
        holder->BoomServe(nowScore);
    }
}

void Block::ShowHit() {
    SceneObject& body = ownSprite->Object();
    const float swollen = ownScale.x + bloomScale;
    // A body still below its resting size goes straight to that size; otherwise it swells, from 1
    // to 1.2 by default.
    body.SetLocalScale(body.LocalScale().x >= ownScale.x ? Vec3(swollen, swollen, 1) : ownScale);
    whiteBail->SetTint(ownSprite->Tint().WithAlpha(kFlashAlpha));
    whiteBail->Object().SetLocalScale({kFlashStartScale, kFlashStartScale, 1});
    m_isRecovering = true;
}

void Block::OnFrame() {
    if (BallManager::Instance()->GameState() == TurnState::POPUP) return;
    if (m_isRecovering) Recover(Time::Delta());
    FrameCheck();
}

void Block::Recover(float seconds) {
    SceneObject& body = ownSprite->Object();
    // By default, a frame of 1/60 second takes 1.2 to 1.2 - (1 + 0.2 * 32 / 60), a swell of about
    // 0.093, and the next frame ends it.
    const float swell = std::max(body.LocalScale().x - ownScale.x * (1 + seconds * bloomScale * kSwellsUndone), 0.0F);
    body.SetLocalScale(ownScale + Vec3(swell, swell, 0));

    const float flash = std::min(whiteBail->Object().LocalScale().x + seconds * kFlashGrowth, kFlashEndScale);
    whiteBail->Object().SetLocalScale({flash, flash, 1});
    whiteBail->SetAlpha(std::max(whiteBail->Alpha() - seconds * kFlashFade, 0.0F));
    // The flash usually ends last: an alpha of 0.75 that loses 5 a second lasts 0.15 seconds.
    m_isRecovering = swell > 0 || whiteBail->Alpha() > 0;
}

void Block::AlphaLayerApper() {
    // Keeps the division from a zero maximum. With 30 of 40 left, the overlay gets a quarter of
    // kPalest.
    if (holder->maxHP > 0)
        alphaLayer->SetAlpha(kPalest * (1 - static_cast<float>(holder->hp) / static_cast<float>(holder->maxHP)));
}

void Block::BeforeDestroy() {
    BlockManager& board = *BlockManager::Instance();
    if (board.NowMode() == BlockManager::GameMode::PVP) BoardHooks::BlockBroken(holder->mapX, holder->mapY);
    if (board.NowMode() == BlockManager::GameMode::STAGE) --board.blockCount;
    nowScore = PlayerManager::Instance()->ScoreAdd();
}

void Block::SetRowColor(Color color) {
    ownSprite->SetTint(color);
}

void Block::SetGloodColor(int colorType) {
    const std::vector<Color>& colors = BlockManager::Instance()->stepColor;
    // With five colours, 9 takes the last and -1 the first; with none, the tint stays.
    if (!colors.empty()) ownSprite->SetTint(colors[std::clamp<int>(colorType, 0, std::ssize(colors) - 1)]);
}

Color Block::DebrisColor() const {
    return IsColored() ? ownSprite->Tint().WithAlpha(1) : m_debris;
}

}  // namespace zq
