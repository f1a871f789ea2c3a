/*
 * Keeps the in-game controls in line with the game by reading the turn state and the shooting pace
 * anew every frame. The button handlers change only the ball manager or the duel, and the next
 * `OnFrame` shows the result, so no handler touches a widget itself.
 */
#include "game/screens/hud/ButtonUI.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/pvp/BoardHooks.h"
#include "game/pvp/PVP_System.h"
#include "game/screens/RunningGame.h"

namespace zq {
namespace {

// Passed both when speeding up and when slowing down, so the two calls must keep using the same
// factor.
constexpr float kSpeedUp = 2;

}  // namespace

ZQ_BEHAVIOUR(ButtonUI);

void ButtonUI::Describe(Schema<ButtonUI>& schema) {
    schema.Field(ZQ_MEMBER(WaitUI));
    schema.Field(ZQ_MEMBER(ShootUI));
    schema.Field(ZQ_MEMBER(shootBar));
    schema.Field(ZQ_MEMBER(AccelButtonEffect));
    schema.Field(ZQ_MEMBER(AccelIconSprite1));
    schema.Field(ZQ_MEMBER(AccelIconSprite2));
    schema.Field(ZQ_MEMBER(surrenderButton_WaitUI));
    schema.Field(ZQ_MEMBER(waitingTextObject));
    schema.Handler(ZQ_MEMBER(BallAccelToggle));
    schema.Handler(ZQ_MEMBER(SurrenderButton));
}

void ButtonUI::OnFrame() {
    const TurnState state = RunningGame::State();
    if (state == TurnState::WAIT && RunningGame::Mode() == GameMode::PVP) ShowDuelControls();
    // In other states, such as `POPUP`, both groups stay as they were, so the controls do not
    // change behind an open panel.
    if (state == TurnState::WAIT || state == TurnState::SHOOT) {
        WaitUI->SetActive(state == TurnState::WAIT);
        ShootUI->SetActive(state == TurnState::SHOOT);
    }

    const BallShootType pace = BallManager::Instance()->ShootType();
    AccelIconSprite1->SetEnabled(pace == BallShootType::NORMAL);
    AccelIconSprite2->SetEnabled(pace == BallShootType::ACCEL);
    AccelButtonEffect->SetActive(pace == BallShootType::ACCEL);
}

void ButtonUI::ShowDuelControls() {
    // Until the duel has started, the three objects keep their present visibility.
    if (!PVP_System::Instance()->GameStarted()) return;
    const bool hasShot = BoardHooks::HasTurnEnded();
    surrenderButton_WaitUI->SetActive(hasShot);
    waitingTextObject->SetActive(hasShot);
    shootBar->SetActive(!hasShot);
}

// The running balls are changed along with the stored type, so a press also affects a shot already
// under way. The type decides the direction of the next press, so both calls belong together.
void ButtonUI::BallAccelToggle() {
    BallManager& shooter = *BallManager::Instance();
    if (shooter.ShootType() == BallShootType::NORMAL) {
        shooter.AccelRunningBalls(kSpeedUp);
        shooter.SetShootType(BallShootType::ACCEL);
    } else if (shooter.ShootType() == BallShootType::ACCEL) {
        shooter.UnAccelRunningBalls(kSpeedUp);
        shooter.SetShootType(BallShootType::NORMAL);
    }
}

void ButtonUI::SurrenderButton() {
    PVP_System::Instance()->Surrender();
}

}  // namespace zq
