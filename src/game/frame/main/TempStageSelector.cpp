/*
 * Runs a mode button of the main scene: its optional blinking and the way to the duel popup.
 * Make_PVP_Popup starts OpenPvpPopup, which has the duel tables loaded behind a curtain and ends
 * in the popup or in the main scene's offline box. The m_opening handle keeps a second opening
 * from starting meanwhile.
 */
#include "game/frame/main/TempStageSelector.h"

#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/tweens/Tween.h"
#include "game/frame/STM.h"
#include "game/frame/main/SceneMain.h"
#include "game/frame/popups/Placement.h"
#include "game/player/PlayerManager.h"
#include "game/pvp/PVP_SystemSupport.h"
#include "game/pvp/leagues/ScriptPopupPVP.h"

namespace zq {
namespace {

constexpr double kPatienceSeconds = 10;
constexpr double kBlinkSeconds = 5;

bool HasPvpTables() {
    const PVP_SystemSupport& pvp = *PVP_SystemSupport::Instance();
    return pvp.EntryBalance.Inited() && pvp.BalanceData.Inited();
}

}  // namespace

ZQ_BEHAVIOUR(TempStageSelector);

void TempStageSelector::Describe(Schema<TempStageSelector>& schema) {
    schema.Field(ZQ_MEMBER(PopupParent));
    schema.Field(ZQ_MEMBER(flumbStage));
    schema.Choice(ZQ_MEMBER(selectMode), {"NONE", "STAGE", "CLASSIC", "PVP"});
    schema.Field(ZQ_MEMBER(multiButtonEffectAlpha));
    schema.Field(ZQ_MEMBER(PVP_Popup));
    schema.Field(ZQ_MEMBER(FlagPopup));
    schema.Field(ZQ_MEMBER(IsMultiButton));
    schema.Handler(ZQ_MEMBER(StageGo));
}

void TempStageSelector::OnEnable() {
    if (IsMultiButton) Start(Blink());
}

// Each direction gets 5 seconds, so a full blink takes 10. Unscaled time keeps it going when game
// time is slowed or stopped.
Routine TempStageSelector::Blink() {
    multiButtonEffectAlpha->SetProgress(0);
    for (;;) {
        multiButtonEffectAlpha->PlayForward();
        co_await WaitForUnscaledSeconds(kBlinkSeconds);
        multiButtonEffectAlpha->PlayReverse();
        co_await WaitForUnscaledSeconds(kBlinkSeconds);
    }
}

void TempStageSelector::Make_PVP_Popup() {
    // A second press during the wait is ignored, or two popups would open.
    if (m_opening.IsRunning() || !PlayerManager::Instance()->isAccountLoaded) return;
    PlayerManager::Instance()->CheckedNewLeague = true;
    m_opening = Start(OpenPvpPopup());
}

Routine TempStageSelector::OpenPvpPopup() {
    const Ref<SceneObject> curtain = STM::I().PopupLoading(PopupParent);
    if (!HasPvpTables()) PVP_SystemSupport::Instance()->DataInit();
    const double deadline = Time::Unscaled() + kPatienceSeconds;
    // Ends with the tables or the deadline, whichever comes first: tables that arrive after 4
    // seconds end it at 4, and without them it ends at 10. So they must be tested again
    // afterwards.
    co_await WaitUntil([deadline] { return HasPvpTables() || Time::Unscaled() >= deadline; });
    curtain->Destroy();
    if (!HasPvpTables()) co_return SceneObject::FindFirst<SceneMain>()->ShowOfflineBox();

    const Ref<SceneObject> entry = Make_Popup(PVP_Popup);
    // The popup gets one frame before its ranking opens, and is tested afterwards in case it has
    // gone.
    co_await NextFrame();
    if (entry) entry->Get<ScriptPopupPVP>()->OpenRankingPopup();
}

Ref<SceneObject> TempStageSelector::Make_Popup(Ref<SceneObject> popupTemplate) {
    return PlaceAtOrigin(popupTemplate, PopupParent);
}

}  // namespace zq
