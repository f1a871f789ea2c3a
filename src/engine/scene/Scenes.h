#pragma once

#include <string>
#include <string_view>

#include "engine/scene/SceneObject.h"

namespace zq {

/// At the end of this frame, replaces every object that does not survive loads by those of the named scene.
/// Throws when there is no such scene.
void LoadScene(std::string_view name);

/// A routine that sees a new name here finds that scene created and started.
const std::string& ActiveSceneName();

/// The template at that resource path, ready for `Instantiate`. Throws when there is none.
Ref<SceneObject> LoadTemplate(std::string_view path);

}  // namespace zq
