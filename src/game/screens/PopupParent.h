#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"

namespace zq {

/// The game scene's host of panels and dialogs.
class PopupParent final : public Behaviour {
public:
    void OpenStageResult(bool /*isSuccess*/, bool /*leagueOpen*/, std::function<void()> /*end*/ = {}) {}
    Ref<SceneObject> SurrenderPopup() { return {}; }
    bool PoorPopup() { return false; }
};

}  // namespace zq
