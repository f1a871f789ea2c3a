#pragma once

#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/gameplay/GlobalDefines.h"
#include "game/net/NetEventReceiver.h"

namespace zq {

class ContinueUI;
class Label;
class PauseUI;
class StageClearUI;

/// The game scene's popup host: the parent of its panels and dialogs, the one that they answer, and the scene's
/// receiver of server alerts.
class PopupParent : public Behaviour, public NetEventReceiver {
public:
    static void Describe(Schema<PopupParent>& schema);

    // A result panel opens at once, or after an interstitial when one is due.
    void OpenStageResult(bool isSuccess, bool leagueOpen, std::function<void()> end = {});
    void OpenClassicResult();
    void OpenStarRatingPopup() {}

    Ref<SceneObject> Make_Popup(Ref<SceneObject> popupTemplate);
    void PausePopup();
    void PausePopupOk();
    Ref<SceneObject> ExitPopup();
    /// Absent outside a duel.
    Ref<SceneObject> SurrenderPopup();
    /// Not yet placed: `ScriptPopupRoulette::Init` does that.
    Ref<SceneObject> RoulettePopup();
    /// Asks for a nickname first if the player has none. Needs a connection, as the nickname does.
    void RankingPopup();
    /// Freezes the balls and says that stars are short. True when it offers the shop, which needs a connection.
    bool PoorPopup();
    void ShopLitePopup(int kind);
    /// Stops play and opens the shop; only between shots, and with a connection, or else it says that it needs one.
    void ShopFromHud(int kind);
    void TellOffline();

    /// Draws the curtain and loads the main scene.
    void LeaveForMainScene();
    void DismissAirship();

    void CallBack(const std::string& answer);
    void Event(MSG_TYPE type, MSG_paser& reply) override;

    // For the airship that offers an ad.
    Ref<SceneObject> AirshipPrefab;
    Ref<SceneObject> airship;
    Ref<SceneObject> StarUI;
    Ref<Label> StarAddValueLabel;

private:
    void OnCreate() override;
    /// Lets the airship in when it is due.
    void OnFrame() override;
    Ref<SceneObject> CreateAirship();
    /// The action hears whether the airship's reward is earned.
    void ShowAd_Airship(std::function<void(bool)> action);

    void OpenResult(std::function<void()> show, std::string placeName);
    Routine ShowAdBefore(std::function<void()> action, std::string placeName);

    void Resume();
    void Restart();
    void AbandonGame();
    void ReturnFromShop();

    void AskForNickname(std::string prompt, bool isComplaint);
    Routine Call_NickChange(std::string typed);
    void SaveOffNick(const std::string& nick);

    Ref<PauseUI> pausePopup;
    Ref<SceneObject> rankingPop;
    Ref<SceneObject> m_PopupShop;
    Ref<StageClearUI> m_StageClearPopup;
    Ref<SceneObject> m_StarLabel;
    Ref<SceneObject> m_classicResultPopup;
    Ref<ContinueUI> conPopup;

    /// The balls are frozen for the dialog about missing stars.
    bool ballStoped = false;
    /// What play goes back to after that dialog or the shop.
    TurnState State = TurnState::WAIT;
};

}  // namespace zq
