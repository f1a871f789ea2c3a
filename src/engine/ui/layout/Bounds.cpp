/*
 * Measures a subtree by two functions that call each other, going down until a widget or a
 * clipping panel answers for everything beneath it. Each level maps its result into its parent's
 * space.
 */
#include "engine/ui/layout/Bounds.h"

#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Widget.h"

namespace zq {

std::optional<Rect> BoundsInParent(const SceneObject& object) {
    std::optional<Rect> bounds;
    if (const Ref<Widget> widget = object.Get<Widget>()) {
        bounds = widget->LocalRect();
    } else if (const Ref<Panel> panel = object.Get<Panel>(); panel && panel->Clip()) {
        bounds = panel->Clip();
    } else {
        bounds = BoundsOfChildren(object);
    }
    return bounds ? std::optional(object.LocalTransform().Bounds(*bounds)) : std::nullopt;
}

std::optional<Rect> BoundsOfChildren(const SceneObject& object) {
    std::optional<Rect> bounds;
    for (const auto& child : object.ChildList()) {
        if (const std::optional<Rect> own = child->IsActive() ? BoundsInParent(*child) : std::nullopt) {
            // The first child's bounds start the union; starting from an empty rectangle would
            // drag the origin into it.
            bounds = bounds ? bounds->Joined(*own) : *own;
        }
    }
    return bounds;
}

}  // namespace zq
