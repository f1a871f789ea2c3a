#include "engine/ui/widgets/Visual.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/Screen.h"

namespace zq {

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
    widget = nullptr;
    for (const auto& component : object.ComponentList()) {
        const Visual* visual = component->AsVisual();
        if (visual && visual->IsEnabled()) visual->Affect(*this);
    }
}

}  // namespace zq
