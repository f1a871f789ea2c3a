#pragma once

#include <functional>
#include <string>

#include "engine/audio/SoundClip.h"
#include "engine/scene/Behaviour.h"
#include "game/net/MSG_TYPE.h"

namespace zq {

class AF_SPRITE_ANI;
class Control;
class PVP_Minimap;
class TweenAlpha;
class TweenScale;
class Widget;

/// The screen side of a duel. In the main scene it follows the search and takes the bet; in the game scene it opens
/// the duel's popups and runs the emoticons and the minimap. The newest one is `PVP_SystemSupport::SystemUI`.
///
/// Its object carries a widget, ten above whose depth its popups lie.
class PVP_SystemUI : public Behaviour {
public:
    static void Describe(Schema<PVP_SystemUI>& schema);

    // ---- The search.

    void PVP_MatchingStart();
    void Matchcancel();
    /// Turns the AI down and searches again.
    void PVP_Matchingcancel();
    void PVP_MatchingSuccess();
    void CallBack(const std::string& key);

    // ---- The match.

    void OpenLoadingPopup(std::function<void()> closeAction);
    /// On a duel's board only, after an interstitial if one is due. `currentPoint` is empty against the AI.
    void OpenResultPopup(PVP_RESULT result, std::string currentPoint);
    void ClickSurrenderButton();
    void BackKeyInputStart() { inputCoroutine = Start(BackKeyInput()); }
    void BackKeyInputStop() const { inputCoroutine.Stop(); }

    /// With `isLost` the player was away too long; without it the board could not be built.
    void ClientDisconnectPopup(bool isLost);
    /// The server has not answered the report of the result.
    void NoVerdictPopup();
    void OpponentDisconnectPopup();
    void OpponentSurrenderPopup();

    // ---- Emoticons and the minimap (PVP_SystemUI_Panels.cpp).

    void ClickEmoticonTab();
    /// The button is named by its emoticon's number.
    void SendEmoticon(Ref<SceneObject> button);
    void DisplayEmoticon(int number);

    void ClickMinimapButton();
    void OpenMinimap();
    void CloseMinimap();

    /// A found match has been taken up: its popup is open, and nothing more opens until it is over.
    static inline bool matchingSuccess = false;
    /// This search has had its matching popup.
    static inline bool isMatching = false;

    Ref<SceneObject> minimapButton;
    Ref<PVP_Minimap> minimap;

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<SceneObject> Place(Ref<SceneObject> popupTemplate) const;
    void OpenMatchingPopup();
    void OpenMatchInfoPopup();
    void TakeUpMatch();
    void MoneyBetting() const;
    Routine ShowAdAndResult(PVP_RESULT result, std::string currentPoint);
    Routine BackKeyInput();
    /// Above everything else. With a key, dismissing it answers `CallBack`.
    Ref<SceneObject> Notify(std::string text, const std::string& key = {});

    void OpenEmoticonTab() const;
    void CloseEmoticonTab();
    Routine EmoticonCooldown();
    void DisplaySentEmoticon(int number) const;
    void PlayEmoticonSound(int number, const SceneObject& target) const;
    void AnimateMinimap(bool isOpening);

    Ref<SceneObject> m_PopupParent;
    Ref<SceneObject> matchingPopupPrefab;
    Ref<SceneObject> matchInfoPopupPrefab;
    Ref<SceneObject> matchLoadingPrefab;
    Ref<SceneObject> PVP_resultPopup;

    // While they are open.
    Ref<SceneObject> matchingPopup;
    Ref<SceneObject> matchinfoPopup;
    Ref<SceneObject> m_loadingPopup;
    Ref<SceneObject> exitPopup;
    Ref<SceneObject> m_noVerdictPopup;

    /// The opponent's emoticon and the player's.
    Ref<AF_SPRITE_ANI> emoticonAnimation;
    Ref<AF_SPRITE_ANI> sentEmotionDisplayer;
    Ref<TweenScale> emoticonTab;
    /// The button's look while the panel is open, and while it is closed.
    Ref<SceneObject> emoticonActiveImage;
    Ref<Widget> emoticonButtonImage;
    Ref<Control> emoticonButton;
    SoundClip emoticon_3;
    SoundClip emoticon_4;
    SoundClip emoticon_7;
    SoundClip emoticon_9;
    SoundClip emoticon_10;
    bool ableToSendEmoticon = true;

    Ref<TweenAlpha> minimapAlpha;
    RoutineHandle inputCoroutine;
};

}  // namespace zq
