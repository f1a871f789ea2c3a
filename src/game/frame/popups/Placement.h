#pragma once

#include "engine/scene/SceneObject.h"

// Each of these makes an active copy of a popup's template under `parent`, with the parent's local scale. The copy has
// not started yet, so the caller can still fill it.

namespace zq {

/// At the parent's local position, one step nearer, in a layer above the parent's.
Ref<SceneObject> PlaceAbove(Ref<SceneObject> popupTemplate, Ref<SceneObject> parent);

/// At the parent's origin, in the layer that the template names.
Ref<SceneObject> PlaceAtOrigin(Ref<SceneObject> popupTemplate, Ref<SceneObject> parent);

/// A scene's holder takes one popup at a time: while it holds one nothing opens, unless the popup `isMust`.
Ref<SceneObject> PlaceInHolder(Ref<SceneObject> popupTemplate, Ref<SceneObject> holder, bool isMust);

/// Whether a child of the holder keeps the scene from the player. A popup that stands aside does not.
bool HoldsPopup(const SceneObject& holder);

}  // namespace zq
