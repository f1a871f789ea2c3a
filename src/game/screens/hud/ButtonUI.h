#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class Sprite;

/// Swaps the controls for aiming with those for a running shot, and works the speed-up button.
class ButtonUI : public Behaviour {
public:
    static void Describe(Schema<ButtonUI>& schema);

    void BallAccelToggle();
    void SurrenderButton();

private:
    void OnFrame() override;
    void ShowDuelControls();

    Ref<SceneObject> WaitUI;
    Ref<SceneObject> ShootUI;
    Ref<SceneObject> shootBar;
    Ref<SceneObject> AccelButtonEffect;
    Ref<Sprite> AccelIconSprite1;
    Ref<Sprite> AccelIconSprite2;
    // Shown while the opponent of a duel is still playing.
    Ref<SceneObject> surrenderButton_WaitUI;
    Ref<SceneObject> waitingTextObject;
};

}  // namespace zq
