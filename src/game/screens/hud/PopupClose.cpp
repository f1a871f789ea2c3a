/*
 * Closes a panel by its button or the back key, undoing the state that `PopupButton` set.
 */
#include "game/screens/hud/PopupClose.h"

#include "engine/scene/Input.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "game/frame/popups/Popup.h"
#include "game/screens/RunningGame.h"

namespace zq {

ZQ_BEHAVIOUR(PopupClose);

void PopupClose::Describe(Schema<PopupClose>& schema) {
    schema.Field(ZQ_MEMBER(target));
    schema.Handler(ZQ_MEMBER(DoYourJob));
}

void PopupClose::DoYourJob() {
    // Only `POPUP` is turned back, so any other turn state survives the closing.
    if (RunningGame::State() == TurnState::POPUP) RunningGame::SetState(TurnState::WAIT);
    // A stopped clock is set going again; any other time scale is kept.
    if (Time::Scale() == 0) Time::SetScale(1);
    target->SetActive(false);
}

void PopupClose::OnFrame() {
    if (!Input::KeyReleased(Key::Back) || RunningGame::State() != TurnState::POPUP) return;
    if (!SceneObject::FindFirst<Popup>()) DoYourJob();
}

}  // namespace zq
