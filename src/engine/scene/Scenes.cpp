/*
 * Forwards scene loading, the scene's name and template lookup to the current World, keeping its
 * header from callers.
 */
#include "engine/scene/Scenes.h"

#include "engine/scene/World.h"

namespace zq {

void LoadScene(std::string_view name) {
    World::Current().LoadScene(name);
}

const std::string& ActiveSceneName() {
    return World::Current().SceneName();
}

Ref<SceneObject> LoadTemplate(std::string_view path) {
    return World::Current().LoadTemplate(path);
}

}  // namespace zq
