/*
 * Turns the pointer into a shot. Two coroutines, one for a drag on the screen and one for the bar,
 * run once a frame: they steady the pointer, derive `nowAngle` from it and draw the aim. On
 * release they may call Shoot, which turns that angle into `forcedPower` and starts the launching
 * coroutine. EndAim sets the angles back to zero, so it has to come after Shoot.
 */
#include "game/gameplay/balls/BallManager.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Input.h"
#include "engine/scene/Screen.h"
#include "engine/ui/widgets/Widget.h"
#include "game/gameplay/aim/ArrowLiner.h"
#include "game/gameplay/balls/Ball.h"

namespace zq {
namespace {

constexpr float kWidestAim = GlobalDefines::g_DeadAngle - GlobalDefines::g_AngleLimit;
/// In screen units. A smaller movement is a trembling hand.
constexpr float angleCorrectionValue = 3;
/// How high above the bottom of the screen the bar still holds the pointer, for each whole of the screen's ratio.
constexpr int kBarReach = 325;

void FollowPointer(Vec2& held) {
    if (Length(Input::PointerPosition() - held) > angleCorrectionValue) held = Input::PointerPosition();
}

}  // namespace

// Reaches further than kWidestAim by twice g_AngleLimit. Between the two limits a drag goes on
// with its angle clamped; beyond the outer one it ends without a shot.
bool BallManager::CheckAngleLimit(float degrees) {
    return std::abs(degrees) <= GlobalDefines::g_DeadAngle + GlobalDefines::g_AngleLimit;
}

Routine BallManager::ScreenDragCorouine() {
    BlockManager::Instance()->SaveBlockCount();
    gameState = TurnState::DRAG;
    nowAngle = 0;
    const Vec2 mouseStart = WaitingBallOnScreen();
    Vec2 pointer{0};

    for (float dragAngle = 0; gameState == TurnState::DRAG && CheckAngleLimit(dragAngle); co_await NextFrame()) {
        FollowPointer(pointer);
        // A pointer right on the ball gives no direction, so the last angle stays.
        if (const Vec2 toBall = mouseStart - pointer; Normalized(toBall) != Vec2(0)) {
            // Zero is straight up and positive turns left. A pointer right above the ball gives
            // -90 + 90 = 0; one equally far up and to the left gives -45 + 90 = 45.
            dragAngle = std::atan2(toBall.y, toBall.x) / kRadiansPerDegree + 90;
            nowAngle = std::clamp(dragAngle, -kWidestAim, kWidestAim);
            goldenAngle = nowAngle / kWidestAim;
            if (std::abs(nowAngle) < kWidestAim) ShowAim(nowAngle);
        }
        if (Input::PointerHeld()) continue;

        if (Input::PointerReleased() && std::abs(nowAngle) < kWidestAim) mouseEnd = pointer;
        if (Input::PointerReleased() && mouseEnd.y > mouseStart.y && nowTouch == ClickType::MAIN) Shoot();
        break;
    }
    // After Shoot the state is SHOOT already and has to stay so; a drag that ended without a shot
    // goes back to waiting.
    if (gameState == TurnState::DRAG) gameState = TurnState::WAIT;
    EndAim();
}

Routine BallManager::BarDragCoroutine() {
    BlockManager::Instance()->SaveBlockCount();
    nowAngle = 0;
    Vec2 pointer = Input::PointerPosition();
    // The screen is taller than it is wide, and the reach counts whole widths in its height.
    const int widths = Screen::Height() / Screen::Width();
    // The division drops the fraction: 2400 by 1080 has 2 widths and a reach of 650, 1920 by 1080
    // has 1 and 325.
    const auto dragLimitY = static_cast<float>(widths * kBarReach);
    Log::Info("DragLimit Y : {}", dragLimitY);

    for (; gameState == TurnState::WAIT && Input::PointerHeld() && pointer.y <= dragLimitY; co_await NextFrame()) {
        FollowPointer(pointer);
        const float offset = (pointer.x - Screen::Size().x / 2) * screenWidget->Width() / Screen::Size().x;
        // The minus makes a pointer right of the middle tilt the shot to the right, which is a
        // negative angle.
        goldenAngle = -std::clamp(offset / GlobalDefines::g_GoldenValue, -1.0F, 1.0F);
        nowAngle = std::clamp(GlobalDefines::g_DeadAngle * goldenAngle, -kWidestAim, kWidestAim);
        ShowAim(nowAngle);
    }
    if (gameState == TurnState::WAIT && Input::PointerReleased() && pointer.y < dragLimitY) Shoot();
    EndAim();
}

Vec2 BallManager::WaitingBallOnScreen() const {
    const std::vector<Ref<Ball>> shown = ShownBalls();
    return Camera::WorldToScreen((shown.empty() ? normalBalls.at(0) : shown.back())->Object().WorldPosition());
}

void BallManager::ShowAim(float degrees) {
    ShootArrow->SetActive(true);
    ShootArrow->SetWorldRotation(degrees);
    ArrowMaker->Object().SetActive(true);
    ArrowMaker->MakeLine(Rotated({0, -1}, degrees));
}

void BallManager::Shoot() {
    forcedPower = Rotated({0, GlobalDefines::g_BallSpeed}, nowAngle);
    gameState = TurnState::SHOOT;
    StopLaunching();
    m_launching = Start(ShootRoutine(PlanShot()));
}

void BallManager::EndAim() {
    ArrowMaker->Object().SetActive(false);
    nowTouch = ClickType::NONE;
    goldenAngle = nowAngle = 0;
}

}  // namespace zq
