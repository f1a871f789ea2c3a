/*
 * Registers the panel as a behaviour and describes its sprite, two labels and picture as schema
 * fields; it adds no logic of its own.
 */
#include "game/platform/testscene/SocialInfoPanel.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Picture.h"
#include "engine/ui/widgets/Sprite.h"

namespace zq {

ZQ_BEHAVIOUR(SocialInfoPanel);

void SocialInfoPanel::Describe(Schema<SocialInfoPanel>& schema) {
    schema.Field(ZQ_MEMBER(BackgroundSprite));
    schema.Field(ZQ_MEMBER(IdLabel));
    schema.Field(ZQ_MEMBER(NameLabel));
    schema.Field(ZQ_MEMBER(ProfileTexture));
}

}  // namespace zq
