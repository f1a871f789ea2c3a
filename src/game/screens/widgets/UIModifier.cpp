/*
 * Finds two children by name and gives both labels the same font size, but each its own offsets
 * within this object.
 */
#include "game/screens/widgets/UIModifier.h"

#include "engine/scene/Schema.h"
#include "engine/ui/layout/Anchor.h"
#include "engine/ui/widgets/Label.h"

namespace zq {
namespace {

constexpr int kFontSize = 36;
// Both share the vertical values 39 and -31, which keeps the labels in line.
constexpr Rect kFirstOffsets{{117, 39}, {-197, -31}};
constexpr Rect kSecondOffsets{{-226, 39}, {-26, -31}};

}  // namespace

ZQ_BEHAVIOUR(UIModifier);

void UIModifier::Describe(Schema<UIModifier>& schema) {
    schema.Field(ZQ_MEMBER(childName1));
    schema.Field(ZQ_MEMBER(childName2));
    schema.Handler(ZQ_MEMBER(DoYourJob));
}

void UIModifier::DoYourJob() {
    Restyle(childName1, kFirstOffsets);
    Restyle(childName2, kSecondOffsets);
}

void UIModifier::Restyle(const std::string& childName, const Rect& offsets) const {
    // The name has to belong to a child that carries a label.
    const Ref<SceneObject> child = Object().Child(childName);
    child->Get<Label>()->SetFontSize(kFontSize);
    Anchor::Stretch(*child, Object(), offsets);
}

}  // namespace zq
