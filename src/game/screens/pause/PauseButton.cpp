#include "game/screens/pause/PauseButton.h"

#include "device/Phone.h"
#include "engine/scene/Input.h"
#include "engine/scene/Schema.h"
#include "game/ads/PersonalADManager.h"
#include "game/screens/RunningGame.h"
#include "game/screens/pause/PauseUI.h"

namespace zq {
namespace {

bool IsHeld() {
    return RunningGame::State() == TurnState::POPUP;
}

}  // namespace

ZQ_BEHAVIOUR(PauseButton);

void PauseButton::Describe(Schema<PauseButton>& schema) {
    schema.Field(ZQ_MEMBER(UImama));
    schema.Handler(ZQ_MEMBER(DoYourJob));
}

void PauseButton::DoYourJob() {
    // A cleared stage goes on to its result in real time, whatever lies above it.
    const bool isCleared = RunningGame::Mode() == GameMode::STAGE && BlockManager::Instance()->gameCleared;
    if (IsHeld() || isCleared) return;
    UImama->Object().SetActive(true);
    // An aim does not outlast the pause.
    UImama->saveState = RunningGame::State() == TurnState::DRAG ? TurnState::WAIT : RunningGame::State();
    RunningGame::SetState(TurnState::POPUP);
}

void PauseButton::OnFrame() {
    if (!m_frameBeganInPopup && Input::KeyReleased(Key::Back)) DoYourJob();
}

void PauseButton::OnLateFrame() {
    m_frameBeganInPopup = IsHeld();
}

void PauseButton::OnApplicationPause(bool isPaused) {
    // The game goes on behind an ad of its own, such as the airship's.
    if (device::Phone::Current().isEditor || !isPaused || PersonalADManager::IsAdOnScreen()) return;
    DoYourJob();
}

}  // namespace zq
