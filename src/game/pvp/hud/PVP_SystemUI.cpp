/*
 * Leads the player through a duel's popups, from the search to the result. OnFrame watches the
 * duel state in the main scene, opens the matching popup during a search and takes up the match
 * once a battle begins. The popups answer through CallBack, whose keys accept, cancel, decline or
 * leave. `isMatching` and `matchingSuccess` keep OnFrame from repeating a step, and must be
 * cleared before another search. Once the match runs, the other methods report lost connections,
 * surrender and the result.
 */
#include "game/pvp/hud/PVP_SystemUI.h"

#include "base/Log.h"
#include "engine/scene/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Schema.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/tweens/Tween.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Widget.h"
#include "game/ads/PersonalADManager.h"
#include "game/frame/STM.h"
#include "game/frame/popups/Placement.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/gameplay/GlobalDefines.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/net/Net_ST.h"
#include "game/pvp/Duel.h"
#include "game/pvp/PVP_System.h"
#include "game/pvp/PVP_SystemSupport.h"
#include "game/pvp/hud/PVP_Minimap.h"
#include "game/pvp/hud/PVP_UserInfo.h"
#include "game/pvp/popups/PVP_PopupMatching.h"
#include "game/pvp/popups/PVP_PopupMatchingInfo.h"
#include "game/pvp/popups/PVP_ScriptPopupResult.h"
#include "game/pvp/popups/PopupMatchLoading.h"
#include "game/screens/PopupParent.h"
#include "game/screens/anim/AF_SPRITE_ANI.h"

namespace zq {
namespace {

constexpr int kDepthAboveOwn = 10;
constexpr int kNoticeDepth = 150;

// Has to equal the name of the handler registered in Describe, since the popups receive it as a
// string.
constexpr const char* kAnswer = "CallBack";
constexpr const char* kAccept = "Accept";
constexpr const char* kCancel = "Cancel";
constexpr const char* kDeclineAi = "AICancel";
constexpr const char* kLeave = "NetDisconnect";

constexpr const char* kNoticeTitle = "알림";
constexpr const char* kUnstable = "네트워크가 불안정합니다.";
constexpr const char* kAutomaticLoss = "네트워크가 불안정합니다.\n( 자동 패배 )";

void DestroyIfOpen(const Ref<SceneObject>& popup) {
    if (popup) popup->Destroy();
}

}  // namespace

ZQ_BEHAVIOUR(PVP_SystemUI);

void PVP_SystemUI::Describe(Schema<PVP_SystemUI>& schema) {
    schema.Field(ZQ_MEMBER(m_PopupParent));
    schema.Field(ZQ_MEMBER(matchingPopupPrefab));
    schema.Field(ZQ_MEMBER(matchInfoPopupPrefab));
    schema.Field(ZQ_MEMBER(matchLoadingPrefab));
    schema.Field(ZQ_MEMBER(PVP_resultPopup));
    schema.Field(ZQ_MEMBER(emoticonAnimation));
    schema.Field(ZQ_MEMBER(sentEmotionDisplayer));
    schema.Field(ZQ_MEMBER(emoticonTab));
    schema.Field(ZQ_MEMBER(emoticonActiveImage));
    schema.Field(ZQ_MEMBER(emoticonButtonImage));
    schema.Field(ZQ_MEMBER(emoticonButton));
    schema.Field(ZQ_MEMBER(emoticon_3));
    schema.Field(ZQ_MEMBER(emoticon_4));
    schema.Field(ZQ_MEMBER(emoticon_7));
    schema.Field(ZQ_MEMBER(emoticon_9));
    schema.Field(ZQ_MEMBER(emoticon_10));
    schema.Field(ZQ_MEMBER(minimapButton));
    schema.Field(ZQ_MEMBER(minimapAlpha));
    schema.Field(ZQ_MEMBER(minimap));
    schema.Handler(ZQ_MEMBER(CallBack));
    schema.Handler(ZQ_MEMBER(PVP_MatchingSuccess));
    schema.Handler(ZQ_MEMBER(ClickSurrenderButton));
    schema.Handler(ZQ_MEMBER(ClickEmoticonTab));
    schema.Handler(ZQ_MEMBER(SendEmoticon));
    schema.Handler(ZQ_MEMBER(ClickMinimapButton));
}

void PVP_SystemUI::OnCreate() {
    Duel::Support().SystemUI = this;
}

void PVP_SystemUI::OnFrame() {
    // After a match is taken up, nothing more happens here until PVP_Matchingcancel clears the
    // flag.
    if (matchingSuccess || ActiveSceneName() != Duel::kMainScene) return;
    if (Duel::IsInBattle()) {
        // `isMatching` outlasts the popup. Without it, a popup closed while the state still says
        // searching would open again in the next frame.
        TakeUpMatch();
    } else if (Duel::IsSearching() && !matchingPopup && !isMatching) {
        OpenMatchingPopup();
        isMatching = true;
    }
}

void PVP_SystemUI::TakeUpMatch() {
    matchingSuccess = true;
    OpenMatchInfoPopup();
    // Against the AI the player is asked first: CallBack takes the bet on kAccept, and kDeclineAi
    // returns to the search. Against a person the bet is taken at once.
    if (Duel::Support().AI_Matching) return;
    MoneyBetting();
    Duel::Support().PrepareToStart();
}

void PVP_SystemUI::MoneyBetting() const {
    STM::I().PopupEyecatch(m_PopupParent, false);
    Duel::Support().TakeBet();
}

void PVP_SystemUI::PVP_MatchingStart() {
    std::string& room = Duel::Record().m_ROOM_id;
    // `room` refers into the record, so the default arena stays there for later searches, and a
    // room already set is kept.
    if (room.empty())
        room = BuildSettings::IsTestBuild() ? GlobalDefines::PVP_ArenaID_Test : GlobalDefines::PVP_ArenaID;
    isMatching = false;
    Duel::Support().Endpoint().MatchingStart();
}

void PVP_SystemUI::Matchcancel() {
    Duel::Support().Endpoint().MatchCancel();
}

// Drops the offered match and searches again. The state must leave the battle along with the flag,
// or the next OnFrame would take up the same match once more.
void PVP_SystemUI::PVP_Matchingcancel() {
    DestroyIfOpen(matchinfoPopup);
    matchingSuccess = false;
    Duel::Record().STATE = NetBattle::PVP_STATE::OFF;
    PVP_MatchingStart();
}

void PVP_SystemUI::PVP_MatchingSuccess() {
    BlockManager::Instance()->SetNowMode(BlockManager::GameMode::PVP);
}

void PVP_SystemUI::CallBack(const std::string& key) {
    if (key == kAccept) {
        MoneyBetting();
        PVP_System::Instance()->StartBattle();
    } else if (key == kCancel) {
        Log::Info("Cancel");
        // Only asks the endpoint to cancel; neither the state nor the flags change here.
        Matchcancel();
    } else if (key == kDeclineAi) {
        PVP_Matchingcancel();
    } else if (key == kLeave) {
        PVP_System::Instance()->Abandon();
        Duel::Support().GotoMainAndCallback({});
    }
}

Ref<SceneObject> PVP_SystemUI::Place(Ref<SceneObject> popupTemplate) const {
    const Ref<SceneObject> popup = PlaceAtOrigin(popupTemplate, m_PopupParent);
    // The depth is relative to this object's own widget, so at depth 20 its popups lie at 30. Each
    // template needs a Panel.
    popup->Get<Panel>()->SetDepth(Get<Widget>()->Depth() + kDepthAboveOwn);
    return popup;
}

void PVP_SystemUI::OpenMatchingPopup() {
    // Each search starts out as one for a human opponent; TakeUpMatch reads the flag when a match
    // is found.
    Duel::Support().AI_Matching = false;
    matchingPopup = Place(matchingPopupPrefab);
    matchingPopup->Get<PVP_PopupMatching>()->Init(this, kAnswer, kCancel);
}

void PVP_SystemUI::OpenMatchInfoPopup() {
    DestroyIfOpen(matchingPopup);
    matchinfoPopup = Place(matchInfoPopupPrefab);
    // The closing lambda starts the battle without taking a bet, unlike kAccept. In a match
    // against a person, TakeUpMatch takes it right after this popup opens.
    matchinfoPopup->Get<PVP_PopupMatchingInfo>()->Init(this, kAnswer, kAccept, kAnswer, kDeclineAi,
                                                       [] { PVP_System::Instance()->StartBattle(); });
}

void PVP_SystemUI::OpenLoadingPopup(std::function<void()> closeAction) {
    m_loadingPopup = Place(matchLoadingPrefab);
    m_loadingPopup->Get<PopupMatchLoading>()->Init(std::move(closeAction));
}

void PVP_SystemUI::OpenResultPopup(PVP_RESULT result, std::string currentPoint) {
    if (!Duel::IsOnBoard()) return;
    // The result replaces popups that would otherwise still offer to surrender or leave a finished
    // match.
    for (const Ref<SceneObject>& overtaken : {m_loadingPopup, exitPopup, m_noVerdictPopup}) DestroyIfOpen(overtaken);
    Start(ShowAdAndResult(result, std::move(currentPoint)));
}

// The parameters are values because the coroutine outlives its caller's arguments while the ad is
// shown. Without an ad the result opens straight away.
Routine PVP_SystemUI::ShowAdAndResult(PVP_RESULT result, std::string currentPoint) {
    if (PersonalADManager::Instance()->CheckAdShow()) {
        co_await PersonalADManager::Instance()->ShowAd(true, "대전 모드 결과창 전면광고");
    }
    Place(PVP_resultPopup)
        ->Get<PVP_ScriptPopupResult>()
        ->Init(m_PopupParent, Duel::Support().matchingData, result, currentPoint);
}

void PVP_SystemUI::ClickSurrenderButton() {
    // Kept so that BackKeyInput opens no second one and OpenResultPopup can close it.
    exitPopup = m_PopupParent->Get<PopupParent>()->SurrenderPopup();
}

// Ends by itself when the game stops, and at once if it has not started yet.
Routine PVP_SystemUI::BackKeyInput() {
    for (; PVP_System::Instance()->GameStarted(); co_await NextFrame()) {
        if (Input::KeyPressed(Key::Back) && !exitPopup) ClickSurrenderButton();
    }
}

Ref<SceneObject> PVP_SystemUI::Notify(std::string text, const std::string& key) {
    // With an empty key no handler is named, so the answer does not reach CallBack.
    const Ref<SceneObject> notice =
        STM::I().PopupOk(this, m_PopupParent, kNoticeTitle, std::move(text), key.empty() ? "" : kAnswer, key);
    notice->Get<Panel>()->SetDepth(kNoticeDepth);
    return notice;
}

void PVP_SystemUI::ClientDisconnectPopup(bool isLost) {
    PVP_SystemSupport& support = Duel::Support();
    // Without a loss this is only a warning, and a match against a person goes on.
    if (!isLost) {
        STM::I().PopupOk(this, m_PopupParent, kNoticeTitle, kUnstable);
        // No server knows of a match against the AI, so none will call it off.
        if (support.AI_Matching) support.CancelMatch();
        return;
    }

    PVP_System& match = *PVP_System::Instance();
    // A player whose turn has ended, or whose match is over, can no longer lose by disconnecting.
    if (match.IsGameOvered() || match.user1->turnEnd) return;
    const bool isOnline = Net_ST::I().IsConnect();
    // The loss can be reported only while connected. Offline, the notice carries kLeave instead,
    // so its answer abandons the match and returns to the main scene.
    if (isOnline) support.PVP_Lose();
    if (support.AI_Matching) match.ResetPvpGame();
    Notify(kAutomaticLoss, isOnline ? "" : kLeave);
}

void PVP_SystemUI::NoVerdictPopup() {
    // Kept so that OpenResultPopup can remove it if a result still arrives.
    m_noVerdictPopup = Notify(kUnstable, kLeave);
}

void PVP_SystemUI::OpponentDisconnectPopup() {
    const PVP_System& match = *PVP_System::Instance();
    // The win is claimed only while this client is itself online and the opponent's turn is still
    // open.
    if (match.IsGameOvered() || match.user2->turnEnd || !Net_ST::I().IsConnect()) return;
    Duel::Support().PVP_Win();
    OpponentSurrenderPopup();
}

void PVP_SystemUI::OpponentSurrenderPopup() {
    Notify("상대방 항복 선언");
}

}  // namespace zq
