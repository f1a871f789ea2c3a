#pragma once

#include <optional>

#include "engine/scene/SceneObject.h"

namespace zq {

/// The room that an object takes in its parent's space: that of its widget or clipping panel if it has one, and else
/// that of its active children. Nothing when there is none.
std::optional<Rect> BoundsInParent(const SceneObject& object);

/// The room that the active children take in the object's own space.
std::optional<Rect> BoundsOfChildren(const SceneObject& object);

}  // namespace zq
