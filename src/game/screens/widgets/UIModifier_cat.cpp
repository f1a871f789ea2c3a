/*
 * Dresses the named child as the plate, stretches it over its parent, and then takes the atlas
 * away from the parent's own sprite.
 */
#include "game/screens/widgets/UIModifier_cat.h"

#include "engine/scene/Schema.h"
#include "engine/ui/layout/Anchor.h"
#include "engine/ui/widgets/Sprite.h"

namespace zq {
namespace {

constexpr Rect kPlateOffsets{{3, 3}, {-3, 21}};

}  // namespace

ZQ_BEHAVIOUR(UIModifier_cat);

void UIModifier_cat::Describe(Schema<UIModifier_cat>& schema) {
    schema.Field(ZQ_MEMBER(childName));
    schema.Field(ZQ_MEMBER(atlasName));
    schema.Field(ZQ_MEMBER(spriteName));
    schema.Handler(ZQ_MEMBER(DoYourJob));
}

void UIModifier_cat::DoYourJob() {
    const Ref<SceneObject> child = Object().Child(childName);
    const Ref<Sprite> plate = child->Get<Sprite>();
    // `childName` is looked up before this, so another run needs the new name there.
    child->SetName("Sprite_<#Cat>백판");
    plate->SetImage({atlasName, spriteName});
    plate->SetTint(kWhite);
    Anchor::Stretch(*child, *child->Parent(), kPlateOffsets);

    // Without a picture the sprite would have no size left for the plate to follow.
    const Ref<Sprite> former = child->Parent()->Get<Sprite>();
    // Stores the size now in effect as a set one, which has to happen before the atlas changes.
    former->SetSize(former->Size());
    former->SetAtlas("");
}

}  // namespace zq
