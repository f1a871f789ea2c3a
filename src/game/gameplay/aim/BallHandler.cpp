/*
 * Starts an aim on press and shows its lean on the shooting bar. `PressAct` checks that a shot may
 * begin, records the press area in `nowTouch` and starts the drag routine that fits the object's
 * tag. That routine runs on `BallManager`, and `GoldenBow` reads the resulting `goldenAngle` every
 * frame.
 */
#include "game/gameplay/aim/BallHandler.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Widget.h"
#include "game/pvp/BoardHooks.h"

namespace zq {

ZQ_BEHAVIOUR(BallHandler);
ZQ_BEHAVIOUR(GoldenBow);

void BallHandler::Describe(Schema<BallHandler>& schema) {
    schema.Choice(ZQ_MEMBER(touch), {"NONE", "MAIN", "GOLDEN", "ADBALLOON"});
    schema.Handler(ZQ_MEMBER(PressAct));
    schema.Handler(ZQ_MEMBER(Cancel));
}

void BallHandler::PressAct() {
    const BlockManager& board = *BlockManager::Instance();
    BallManager& balls = *BallManager::Instance();
    // A bar aim leaves the state at `WAIT`, so this does not keep out a second press during one.
    if (board.gameCleared || balls.GameState() != TurnState::WAIT || !balls.HasBalls()) return;
    if (board.NowMode() == BlockManager::GameMode::PVP && BoardHooks::HasTurnEnded()) return;

    // On the manager, so that the aim also ends tidily when the bar is hidden in the middle of it.
    balls.nowTouch = touch;
    // Ends this handler's earlier aim first, or two routines would steer the same shot.
    dragCoroutine.Stop();
    if (Object().Tag() == "ShootingBar") dragCoroutine = balls.Start(balls.BarDragCoroutine());
    if (Object().Tag() == "TouchScreen") dragCoroutine = balls.Start(balls.ScreenDragCorouine());
}

void BallHandler::Cancel() {
    BallManager::Instance()->nowTouch = BallManager::ClickType::NONE;
}

void GoldenBow::Describe(Schema<GoldenBow>& schema) {
    schema.Field(ZQ_MEMBER(arrowParent));
    schema.Field(ZQ_MEMBER(ArrowSprite));
    schema.Handler(ZQ_MEMBER(SetColorYellow));
    schema.Handler(ZQ_MEMBER(SetColorWhite));
    schema.Handler(ZQ_MEMBER(DragOut));
}

void GoldenBow::SetColorYellow() {
    ArrowSprite->SetTint(Color::FromBytes(255, 235, 4));
}

void GoldenBow::SetColorWhite() {
    ArrowSprite->SetTint(kWhite);
}

void GoldenBow::OnFrame() {
    // `goldenAngle` runs from -1 to 1, so 0.5 leans the arrow by 9 degrees.
    arrowParent->SetLocalRotation(BallManager::Instance()->goldenAngle * GlobalDefines::g_GoldenLimit);
}

}  // namespace zq
