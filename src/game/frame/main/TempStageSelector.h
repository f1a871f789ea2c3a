#pragma once

#include "engine/scene/Behaviour.h"
#include "game/frame/main/StartGame.h"

namespace zq {

class TweenAlpha;

/// A mode button of the main scene. It starts a game, or opens the popups that lead to a duel.
class TempStageSelector final : public Behaviour {
public:
    static void Describe(Schema<TempStageSelector>& schema);

    void StageGo() { StartGame(selectMode, flumbStage, PopupParent); }
    /// Waits behind a curtain for the duel tables, and gives up when they do not come.
    void Make_PVP_Popup();
    Ref<SceneObject> FlagSelectPopup() { return Make_Popup(FlagPopup); }
    /// Opens whether or not another popup is open.
    Ref<SceneObject> Make_Popup(Ref<SceneObject> popupTemplate);

private:
    void OnEnable() override;
    Routine OpenPvpPopup();
    Routine Blink();

    Ref<SceneObject> PopupParent;
    int flumbStage = kNoStage;
    BlockManager::GameMode selectMode = BlockManager::GameMode::NONE;
    Ref<TweenAlpha> multiButtonEffectAlpha;
    Ref<SceneObject> PVP_Popup;
    Ref<SceneObject> FlagPopup;
    bool IsMultiButton = false;
    RoutineHandle m_opening;
};

}  // namespace zq
