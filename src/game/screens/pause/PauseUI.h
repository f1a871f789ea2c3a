#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "game/gameplay/GlobalDefines.h"

namespace zq {

class PopupParent;

/// The game is paused while this object is active: the balls stand still and the host's pause dialog is open.
class PauseUI : public Behaviour {
public:
    static void Describe(Schema<PauseUI>& schema);

    void CallBack(const std::string& answer);
    void GoHome() {}

    /// What resuming goes back to.
    TurnState saveState = TurnState::WAIT;
    /// The pause ends by resuming.
    bool continueClick = false;
    /// The pause ends with the scene.
    bool sceneMoved = false;

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<PopupParent> popPa;
};

}  // namespace zq
