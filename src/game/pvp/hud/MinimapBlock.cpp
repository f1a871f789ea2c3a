/*
 * Shows, hides and shapes one minimap cell, with the alpha of its image as the only record of
 * whether it is visible.
 */
#include "game/pvp/hud/MinimapBlock.h"

#include "engine/scene/Schema.h"
#include "engine/ui/tweens/Tween.h"
#include "engine/ui/widgets/Sprite.h"

namespace zq {
namespace {

constexpr float kLeastShownAlpha = 0.9F;
constexpr float kFadeSeconds = 0.5F;

}  // namespace

ZQ_BEHAVIOUR(MinimapBlock);

void MinimapBlock::Describe(Schema<MinimapBlock>& schema) {
    schema.Field(ZQ_MEMBER(blockImage));
    schema.Field(ZQ_MEMBER(tweenAlpha));
}

void MinimapBlock::On() const {
    blockImage->SetAlpha(1);
}

void MinimapBlock::Off() {
    // Only a tween looked up here gets the half second; one already assigned keeps its own
    // duration.
    if (!tweenAlpha) {
        tweenAlpha = Get<TweenAlpha>();
        tweenAlpha->duration = kFadeSeconds;
    }
    tweenAlpha->Restart();
}

void MinimapBlock::SetColor(Color color) const {
    // Tinting a hidden cell with an opaque colour would reveal it.
    blockImage->SetTint(blockImage->Alpha() < kLeastShownAlpha ? color.WithAlpha(0) : color);
}

void MinimapBlock::Become(std::string spriteName, float rotation) const {
    blockImage->SetSpriteName(std::move(spriteName));
    RotateBlock(rotation);
}

}  // namespace zq
