#pragma once

#include "game/gameplay/balls/BallManager.h"

namespace zq {

/// Turns a press on the field (tag "TouchScreen") or on the shooting bar (tag "ShootingBar") into an aim.
class BallHandler final : public Behaviour {
public:
    static void Describe(Schema<BallHandler>& schema);

    void PressAct();
    /// A touch aim then ends without a shot.
    void Cancel();

private:
    void OnDestroy() override { dragCoroutine.Stop(); }

    BallManager::ClickType touch = BallManager::ClickType::NONE;
    RoutineHandle dragCoroutine;
};

/// Leans the arrow of the shooting bar with the aim.
class GoldenBow final : public Behaviour {
public:
    static void Describe(Schema<GoldenBow>& schema);

    void SetColorYellow();
    void SetColorWhite();
    void DragOut() { arrowParent->SetLocalRotation(0); }

private:
    void OnFrame() override;

    Ref<SceneObject> arrowParent;
    Ref<Widget> ArrowSprite;
};

}  // namespace zq
