#include "game/screens/pause/PauseButton.h"

#include "device/Phone.h"
#include "engine/scene/Input.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "game/ads/PersonalADManager.h"
#include "game/screens/RunningGame.h"
#include "game/screens/pause/PauseUI.h"

namespace zq {
namespace {

constexpr float kLongAbsenceSeconds = 10;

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
    if (losing) losingTimer += Time::Delta();
}

void PauseButton::OnLateFrame() {
    m_frameBeganInPopup = IsHeld();
}

void PauseButton::OnApplicationPause(bool isPaused) {
    if (device::Phone::Current().isEditor || IsHeld()) return;
    PersonalADManager& ads = *PersonalADManager::Instance();
    if (ads.InGameAdShowing) {
        ads.InGameAdShowing = false;
    } else if (isPaused && !ads.AdShow) {
        losing = true;
        DoYourJob();
    }
}

void PauseButton::OnApplicationFocus(bool hasFocus) {
    if (device::Phone::Current().isEditor) return;
    PersonalADManager& ads = *PersonalADManager::Instance();
    if (losingTimer > kLongAbsenceSeconds && IsHeld() && hasFocus && ads.AdShow) {
        ads.AdShow = false;
    } else {
        losing = false;
        losingTimer = 0;
    }
}

}  // namespace zq
