/*
 * Scales its object once, on creation, while NaturalSize reads the screen's size anew at each
 * call.
 */
#include "engine/ui/layout/UiRoot.h"

#include "engine/scene/Schema.h"
#include "engine/scene/Screen.h"

namespace zq {

ZQ_BEHAVIOUR(UiRoot);

void UiRoot::Describe(Schema<UiRoot>& schema) {
    schema.Inherit<Widget>();
}

Vec2 UiRoot::NaturalSize() const {
    return Screen::Size();
}

void UiRoot::OnCreate() {
    Object().SetLocalScale(Vec3(1 / kUiUnitsPerWorldUnit));
}

}  // namespace zq
