/*
 * Works out how an object is drawn by walking from the top of the scene down to it, and tells
 * which of two objects is painted later. Appearance::Of recurses up to the root, starts there from
 * OfScene, and on the way back lets Enter apply the enabled visuals of one object after another to
 * the same Appearance. Nothing is cached, so a call reflects the tree as it stands and costs a
 * walk of all ancestors.
 */
#include "engine/ui/widgets/Visual.h"

#include <algorithm>
#include <tuple>

#include "engine/graphics/Camera.h"
#include "engine/scene/Screen.h"
#include "engine/ui/widgets/Panel.h"

namespace zq {
namespace {

/// Compares as the objects come in a walk of the tree.
std::vector<int> TreePosition(const SceneObject* object) {
    std::vector<int> indices;
    for (; object; object = object->Parent().Get()) indices.push_back(object->SiblingIndex());
    // The loop climbs to the root, so the indices are turned round to compare from the root down:
    // {0, 2} sorts before its child {0, 2, 1}, and both before {0, 3}.
    std::reverse(indices.begin(), indices.end());
    return indices;
}

auto DrawingRank(const SceneObject& object) {
    const Appearance appearance = Appearance::Of(object);
    // The tuple compares from left to right, so layers decide before depth. The bottom layer has
    // an empty position, which sorts before that of a real panel.
    return std::tuple(appearance.layerDepth, TreePosition(appearance.layer ? &appearance.layer->Object() : nullptr),
                      appearance.depth, TreePosition(&object));
}

}  // namespace

bool IsDrawnAfter(const SceneObject& object, const SceneObject& other) {
    return DrawingRank(object) > DrawingRank(other);
}

Appearance Appearance::OfScene() {
    return {Camera::View(), {{Vec2(0), Screen::Size()}}};
}

Appearance Appearance::Of(const SceneObject& object) {
    const Ref<SceneObject> parent = object.Parent();
    Appearance appearance = parent ? Of(*parent) : OfScene();
    appearance.Enter(object);
    return appearance;
}

void Appearance::Enter(const SceneObject& object) {
    toScreen = toScreen * object.LocalTransform();
    // Cleared so that an object without a live widget does not keep its parent's.
    widget = nullptr;
    for (const auto& component : object.ComponentList()) {
        const Visual* visual = component->AsVisual();
        if (visual && visual->IsEnabled()) visual->Affect(*this);
    }
}

}  // namespace zq
