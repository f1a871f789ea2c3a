/*
 * Switches the whole list off and then the chosen sprite on, so nothing needs to remember which
 * one was showing.
 */
#include "game/screens/widgets/SpriteSelector.h"

#include "base/Log.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Sprite.h"

namespace zq {

ZQ_BEHAVIOUR(SpriteSelector);

void SpriteSelector::Describe(Schema<SpriteSelector>& schema) {
    schema.Field(ZQ_MEMBER(spriteItemList));
    schema.Handler(ZQ_MEMBER(SpriteSelect));
    schema.Handler(ZQ_MEMBER(DisableAll));
}

void SpriteSelector::SpriteSelect(int index) {
    if (!NeedList()) return;
    // Has to come before `DisableAll`, or a wrong index would hide the current sprite.
    if (index < 0 || index >= std::ssize(*spriteItemList)) return Log::Error("Argument size error");
    DisableAll();
    (*spriteItemList)[index]->SetEnabled(true);
}

void SpriteSelector::DisableAll() {
    if (!NeedList()) return;
    for (const Ref<Sprite>& sprite : *spriteItemList) sprite->SetEnabled(false);
}

// An empty list passes; only one that was never set is logged.
bool SpriteSelector::NeedList() const {
    if (!spriteItemList) Log::Error("No Item in List");
    return spriteItemList.has_value();
}

}  // namespace zq
