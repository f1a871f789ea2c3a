/*
 * Makes popups from templates as children of a parent, and tells whether a holder is occupied. The
 * placing functions all end in Place, which takes over the parent's scale and switches the copy
 * on. PlaceInHolder asks HoldsPopup first, unless isMust is set.
 */
#include "game/frame/popups/Placement.h"

#include <algorithm>

#include "engine/ui/widgets/Panel.h"
#include "game/frame/popups/Popup.h"

namespace zq {
namespace {

constexpr int kDepthStep = 10;

Ref<SceneObject> Place(const SceneObject& popupTemplate, SceneObject& parent, Vec3 position) {
    const Ref<SceneObject> popup = popupTemplate.Instantiate(parent);
    popup->SetLocalScale(parent.LocalScale());
    popup->SetLocalPosition(position);
    popup->SetActive(true);
    return popup;
}

}  // namespace

Ref<SceneObject> PlaceAbove(Ref<SceneObject> popupTemplate, Ref<SceneObject> parent) {
    const Ref<SceneObject> popup = Place(*popupTemplate, *parent, parent->LocalPosition() + Vec3(0, 0, -1));
    // A parent at depth 5 gets its popup at 15. The template must carry a Panel.
    popup->Get<Panel>()->SetDepth(Panel::DepthAt(*parent) + kDepthStep);
    return popup;
}

Ref<SceneObject> PlaceAtOrigin(Ref<SceneObject> popupTemplate, Ref<SceneObject> parent) {
    return Place(*popupTemplate, *parent, Vec3(0));
}

Ref<SceneObject> PlaceInHolder(Ref<SceneObject> popupTemplate, Ref<SceneObject> holder, bool isMust) {
    // A refusal is an empty ref, so callers must test what they get.
    if (!isMust && HoldsPopup(*holder)) return {};
    return PlaceAtOrigin(popupTemplate, holder);
}

// A child that is no Popup also counts as occupying the holder; only popups that report IsAside()
// are passed over.
bool HoldsPopup(const SceneObject& holder) {
    return std::ranges::any_of(holder.Children(), [](const Ref<SceneObject>& child) {
        const Ref<Popup> popup = child->Get<Popup>();
        return !popup || !popup->IsAside();
    });
}

}  // namespace zq
