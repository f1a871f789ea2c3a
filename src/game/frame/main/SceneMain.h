#pragma once

#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/frame/popups/Placement.h"
#include "game/net/NetEventReceiver.h"
#include "game/net/records/PrivateValues.h"
#include "game/platform/signin/SocialAccount.h"

namespace zq {

class AF_SPRITE_ANI;
class Label;
class StageUI;
class TempStageSelector;
struct AuthResult;
enum class ServiceType;

/// The controller of the main scene. On every entry it walks the start-up checks, one at a time and never while a popup
/// is open; then it loads the player and answers the scene's buttons.
///
/// There is one source for each section below.
class SceneMain final : public Behaviour, public NetEventReceiver {
public:
    /// `CHECK_ATTENDANCE` is walked before `CHECK_EMAIL`.
    enum class UI_STATE {
        CREATED,
        CHECK_POLICY,
        CHECK_NOTICE,
        CHECK_LOGIN_SOCIAL,
        CHECK_JOIN,
        CHECK_LOGIN,
        CHECK_SOCIAL,
        CHECK_OTHRTGAME,
        CHECK_EMAIL,
        CHECK_ATTENDANCE,
        READY_TOUCH,
    };

    static void Describe(Schema<SceneMain>& schema);

    /// Absent while another popup is open, unless this one `isMust`.
    Ref<SceneObject> Make_Popup(Ref<SceneObject> popupTemplate, bool isMust);
    void CallBack(const std::string& type);
    void Event(MSG_TYPE type, MSG_paser& reply) override;

    void SetState(UI_STATE state);
    void BallNoticeUpdate();
    void HideEmailButton() { m_emailButton->SetActive(false); }
    /// The box that says why something needs the network.
    void ShowOfflineBox();

    // Commands that wait for `READY_TOUCH`.
    void Show_Mail() { OpenWhenReady(m_PopupMail); }
    void Show_Inven() { OpenWhenReady(m_PopupInven); }
    void Show_Coupon() { OpenWhenReady(m_PopupCoupon); }
    void Show_Option() { OpenWhenReady(m_PopupOption); }
    void Open_Email() { OpenWhenReady(m_popupEmail); }
    void Show_Character() { OpenWhenReady(m_PopupCatra, true); }
    void Show_Quset() { OpenWhenReady(m_PopupQuest, true); }
    void Show_Shop();
    void Show_BallShop();
    void Show_Ranking();
    void Open_PVP_Popup();
    void Open_Chat();
    void MakeChatPopup() { OpenChat(false); }
    void Show_Gacha_Per();
    void Show_Gacha_Time();
    void Show_Tutorial();

    // Commands for any state.
    void Show_Social();
    /// Counts towards the rating prompt, which it opens at every second call.
    void Show_FiveStar();
    /// Opens the rating prompt now, whatever the count.
    void Show_Rating();
    void Show_Message();
    void Show_Back();
    void Show_LeaveAccount();
    void Show_SandMail();
    void Click_Facebook();
    void Click_Youtube();
    void Click_Media();
    void Show_Test();
    void Show_BigBanner_reset();

    UI_STATE m_UI_SATATE = UI_STATE::CREATED;
    /// The checks wait until the player has left the title screen.
    bool passedTitle = false;

private:
    enum class TYPE_MEDIA { NONE, FACEBOOK, YOUTUBE };
    enum class AfterFlag { Pvp, Chat };

    // ---- The scene's life.
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    bool IsReady() const { return m_UI_SATATE == UI_STATE::READY_TOUCH; }
    bool IsPopupOpen() const { return HoldsPopup(*m_PopupParent); }
    void RefreshOnReconnection();
    void RefreshDisplay();
    /// Of the classic game, on a tag that hides until there has been one.
    void ShowLastTurn();

    // ---- Checks.
    /// False when being offline has ended the checks.
    bool Check_Online();
    void Enter();
    void SkipUnlessSwitchedOn(const char* name, UI_STATE next);
    void StepCheck();
    void Show_Policy();
    void Show_BigBanner();
    void Show_Othergame();
    void Show_Othergame_Must();
    void Show_Attendence();
    static std::string Today();

    // ---- SignIn.
    Routine Check_Login_Social();
    Routine LogInSocially(SocialAccount account);
    /// Without a token for the social account, the game plays offline for a while and signs in again after it.
    void PlayOfflineForNow();
    /// For a login that the server could not judge now: the player plays on, and `StepOwedLogin` takes it up.
    void LogInAfterPause();
    /// Tells of a busy server once, and walks the checks from the login again after the client's pause.
    void StepOwedLogin();
    Routine Check_Join();
    Routine Check_Login();
    /// After a login: the nickname that a forgotten account had goes to this one, unless it has one or another player
    /// holds it there, when the player is asked for another.
    Routine ClaimCarriedNick();
    Routine Check_Social();
    Routine SwitchAccount(SocialAccount account);
    /// Signs in to the platform if need be. `account` becomes the platform's, if that has another id.
    Routine ReadPlatformAccount(SocialAccount& account);
    Routine ProcessStartAuth(ServiceType serviceType, std::function<void(const AuthResult&)> completeAction);

    // ---- Account.
    void BecomeReady();
    /// Once after saved data was found damaged, and not again until it is found so anew.
    void TellOfLostData();
    Routine Get_AdShow_Value();
    void Show_Test_OffLine_GET();
    void ApplyAccount(const PrivateValues& values);
    void SetNoAds();
    void UpdateNoAdsObjects();
    Routine CheckEmail();
    void OfferEmailReward(std::string mailId);
    /// Deletes a registration mail that has been paid for.
    void ForgetRegistrationMail(const std::string& mailId);

    // ---- Commands.
    Ref<SceneObject> OpenWhenReady(Ref<SceneObject> popupTemplate, bool isMust = false);
    /// Nothing that spends or saves may start before the player is loaded, or it would save an empty one.
    bool MaySpend() const;
    void OpenOnceNamed(AfterFlag purpose);
    void AskForFlag();
    void OpenChat(bool isMust);
    Routine SignInAndShowSocial();
    void EndBoxVideo(bool isRewarded);
    Routine Dec_Heart2();

    // ---- Answers.
    void AskForNickname(const std::string& hint, bool isNotice);
    Routine Call_NickChange(std::string typed);
    void ShowAlert(const std::string& text);

    static inline bool isFirstJoin = true;

    Ref<SceneObject> m_PopupParent;
    // Templates.
    Ref<SceneObject> m_PopupAttendance;
    Ref<SceneObject> m_PopupBigBanner;
    Ref<SceneObject> m_PopupPolicy;
    Ref<SceneObject> m_popupEmailReward;
    Ref<SceneObject> m_PopupMail;
    Ref<SceneObject> m_PopupInven;
    Ref<SceneObject> m_PopupCoupon;
    Ref<SceneObject> m_PopupOption;
    Ref<SceneObject> m_PopupShop;
    Ref<SceneObject> m_PopupRanking;
    Ref<SceneObject> m_PopupGacha;
    Ref<SceneObject> m_PopupSocial;
    Ref<SceneObject> m_PopupFiveStar;
    Ref<SceneObject> m_PopupLeaveAccount;
    Ref<SceneObject> m_popupChat;
    Ref<SceneObject> m_popupEmail;
    Ref<SceneObject> m_PopupCatra;
    Ref<SceneObject> m_PopupQuest;

    Ref<StageUI> m_Stage_Scroll;
    Ref<TempStageSelector> tempstageSelector;
    Ref<Label> m_stage_now;
    Ref<Label> m_nickname;
    Ref<SceneObject> m_emailButton;
    Ref<SceneObject> m_top_message;
    Ref<SceneObject> m_AdCounter;
    Ref<SceneObject> m_mailCounter;
    Ref<SceneObject> m_offlineMark;
    Ref<SceneObject> NewLeagueNotice;
    Ref<SceneObject> BallNotice;
    Ref<SceneObject> m_NoAdsTitle;
    Ref<SceneObject> m_NormalTitle;
    Ref<SceneObject> Banner;
    Ref<SceneObject> FbNativeAdCover;
    Ref<SceneObject> m_Media_FB;
    Ref<SceneObject> m_Media_YT;
    Ref<AF_SPRITE_ANI> m_RewardBox_Time;
    Ref<AF_SPRITE_ANI> m_RewardBox_Per;
    // For the edition whose publisher has pages of its own.
    std::string m_publisherPage;
    std::string m_publisherChannel;

    bool m_lastConnectState = false;
    /// The social sign-in has waited for a token since the last start-up, and is tried again once the server can be
    /// reached.
    bool m_isSignInOwed = false;
    bool m_wasReady = false;
    /// Whether this scene's own load has ended.
    bool m_hasLoaded = false;
    RoutineHandle m_load;
    std::function<void()> m_afterDataLoad;
    TYPE_MEDIA m_MEDIA = TYPE_MEDIA::NONE;
    AfterFlag m_nickChangeCallbackType = AfterFlag::Pvp;
};

}  // namespace zq
