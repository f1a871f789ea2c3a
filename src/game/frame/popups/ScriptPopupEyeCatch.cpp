#include "game/frame/popups/ScriptPopupEyeCatch.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(ScriptPopupEyeCatch);

void ScriptPopupEyeCatch::Init(bool /*isFadeOut*/, std::string moveScene) {
    if (!moveScene.empty()) LoadScene(moveScene);
    Object().Destroy();
}

}  // namespace zq
