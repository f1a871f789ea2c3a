/*
 * Registers the test screen's fields and button handlers with the engine and sets the screen up.
 * OnEnable and OnDisable form a pair: the first switches the custom banner off and starts
 * listening for ad clicks, the second takes both back, so a change to one usually needs its
 * counterpart in the other. The handlers registered here are defined in the sources of their
 * groups and report their names through LogHandler.
 */
#include "game/platform/testscene/MainTestScene.h"

#include "base/Log.h"
#include "engine/scene/Schema.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/widgets/Label.h"
#include "game/ads/AdEvents.h"
#include "game/ads/CustomBannerAd.h"
#include "game/ads/native/AdmobNativeAdTarget.h"
#include "game/ads/native/FbNativeAdTarget.h"
#include "game/frame/G.h"
#include "game/frame/events/ScriptEventSystem.h"
#include "game/platform/testscene/SocialInfoPanel.h"

namespace zq {

ZQ_BEHAVIOUR(MainTestScene);

// Each line names a member of the class, so renaming a member means changing it here as well. The
// underscored members are left out, because they hold state gathered while the screen runs.
void MainTestScene::Describe(Schema<MainTestScene>& schema) {
    schema.Field(ZQ_MEMBER(FbNativeAdBanner));
    schema.Field(ZQ_MEMBER(FbNativeAdCover));
    schema.Field(ZQ_MEMBER(SocialInfoPanel));
    schema.Field(ZQ_MEMBER(AdmobNativeAdTargetNgui));
    schema.Field(ZQ_MEMBER(FbLoginButtonLabel));
    schema.Field(ZQ_MEMBER(GoogleLoginButtonLabel));
    schema.Field(ZQ_MEMBER(GameCenterLoginButtonLabel));
    schema.Field(ZQ_MEMBER(GoogleLoginButton));
    schema.Field(ZQ_MEMBER(GameCenterLoginButton));
    schema.Field(ZQ_MEMBER(AchievementInput));
    schema.Field(ZQ_MEMBER(BannerAdEnableLabel));
    schema.Field(ZQ_MEMBER(InterstitialAdEnableLabel));
    schema.Field(ZQ_MEMBER(AdmobNativeAdEnableLabel));
    schema.Field(ZQ_MEMBER(FacebookNativeAdEnableLabel));

    // The account group, defined in MainTestScene_Accounts.cpp. ToggleSignIn, ProcessGetSocialInfo
    // and CheckAchivementInput are helpers that these handlers call, so they are not registered.
    schema.Handler(ZQ_MEMBER(OnFacebookLoginButtonClicked));
    schema.Handler(ZQ_MEMBER(OnGoogleLoginButtonClicked));
    schema.Handler(ZQ_MEMBER(OnGameCenterLoginButtonClicked));
    schema.Handler(ZQ_MEMBER(OnFacebookInviteButtonClicked));
    schema.Handler(ZQ_MEMBER(OnShowFacebookInfoButtonClicked));
    schema.Handler(ZQ_MEMBER(OnShowGoogleInfoButtonClicked));
    schema.Handler(ZQ_MEMBER(OnShowGameCenterInfoButtonClicked));
    schema.Handler(ZQ_MEMBER(OnHideSocialInfoButtonClicked));
    schema.Handler(ZQ_MEMBER(OnShowAchievementButtonClicked));
    schema.Handler(ZQ_MEMBER(OnShowLeaderBoardButtonClicked));
    schema.Handler(ZQ_MEMBER(OnTestLeaderBoardScoreButtonClicked));
    schema.Handler(ZQ_MEMBER(OnAchievementSetButtonClicked));
    schema.Handler(ZQ_MEMBER(OnAchievementCompleteButtonClicked));
    schema.Handler(ZQ_MEMBER(OnAchievementAddButtonClicked));
    schema.Handler(ZQ_MEMBER(OnAchievementUnlockButtonClicked));
    schema.Handler(ZQ_MEMBER(OnAchievementRevealButtonClicked));

    // The device group, in the order in which the header declares it.
    schema.Handler(ZQ_MEMBER(OnSaveLocalButtonClicked));
    schema.Handler(ZQ_MEMBER(OnLoadLocalButtonClicked));
    schema.Handler(ZQ_MEMBER(OnAppLaunchButtonClicked));
    schema.Handler(ZQ_MEMBER(OnCheckAppInstalledButtonClicked));
    schema.Handler(ZQ_MEMBER(OnShareTextButtonClicked));
    schema.Handler(ZQ_MEMBER(OnShareImageButtonClicked));
    schema.Handler(ZQ_MEMBER(OnHtmlMailButtonClicked));
    // The one handler whose name lacks the ButtonClicked ending, so a search for that ending
    // misses it.
    schema.Handler(ZQ_MEMBER(OnShowInstallReferrerString));
    schema.Handler(ZQ_MEMBER(OnRequestPushPermissionsButtonClicked));
    schema.Handler(ZQ_MEMBER(OnLocalNotificationButtonClicked));
    schema.Handler(ZQ_MEMBER(OnCancelRecentLocalNotificationButtonClicked));
    schema.Handler(ZQ_MEMBER(OnCancelAllLocalNotificationButtonClicked));
    schema.Handler(ZQ_MEMBER(OnGcCollectButtonClicked));
    schema.Handler(ZQ_MEMBER(OnUnloadResourcesButtonClicked));
    schema.Handler(ZQ_MEMBER(OnLoadMainSceneButtonClicked));

    // The ad group, again in the header's order. ShowSwitches, ReportClick and ShowRewardAd belong
    // to it but are called from code, not by a button, and so have no line here.
    schema.Handler(ZQ_MEMBER(OnInterstitialAdButtonClicked));
    schema.Handler(ZQ_MEMBER(OnMediationRewardVideoAdButtonClicked));
    schema.Handler(ZQ_MEMBER(OnAdmobRewardVideoAdButtonClicked));
    schema.Handler(ZQ_MEMBER(OnAdColonyRewardVideoAdButtonClicked));
    schema.Handler(ZQ_MEMBER(OnFacebookRewardVideoAdButtonClicked));
    schema.Handler(ZQ_MEMBER(OnShowBannerButtonClicked));
    schema.Handler(ZQ_MEMBER(OnShowAdmobBannerButtonClicked));
    schema.Handler(ZQ_MEMBER(OnShowFacebookBannerButtonClicked));
    schema.Handler(ZQ_MEMBER(OnShowFacebookCoverButtonClicked));
    schema.Handler(ZQ_MEMBER(OnHideAdButtonClicked));
    schema.Handler(ZQ_MEMBER(OnShowAdmobNativeAdButtonClicked));
    schema.Handler(ZQ_MEMBER(OnLoadAdmobNativeAdButtonClicked));
    schema.Handler(ZQ_MEMBER(OnViewAdmobNativeAdButtonClicked));
    schema.Handler(ZQ_MEMBER(OnBannerAdEnableToggleButtonClicked));
    schema.Handler(ZQ_MEMBER(OnInterstitialAdEnableToggleButtonClicked));
    schema.Handler(ZQ_MEMBER(OnAdmobNativeAdEnableToggleButtonClicked));
    schema.Handler(ZQ_MEMBER(OnFacebookNativeAdEnableToggleButtonClicked));
    schema.Handler(ZQ_MEMBER(OnTapjoyButtonClicked));
    schema.Handler(ZQ_MEMBER(OnTapjoyCheckButtonClicked));
    schema.Handler(ZQ_MEMBER(OnOguryInterstitialAdButtonClicked));
    schema.Handler(ZQ_MEMBER(OnCloudmobiRewardVideoAdButtonClicked));
    schema.Handler(ZQ_MEMBER(OnInMobiRewardVideoAdButtonClicked));
    schema.Handler(ZQ_MEMBER(OnMobvistaRewardVideoAdButtonClicked));
    schema.Handler(ZQ_MEMBER(OnVungleRewardVideoAdButtonClicked));
    schema.Handler(ZQ_MEMBER(OnQuilladRewardVideoAdButtonClicked));
}

void MainTestScene::OnCreate() {
    // Done on creation only, so disabling and enabling the scene again does not touch the button's
    // state.
    GameCenterLoginButton->SetEnabled(false);
    ShowSwitches();
}

void MainTestScene::OnEnable() {
    // G is set up before its event system is asked for below.
    G::Init();
    // The scene counts on a current banner being there when it is enabled. The banner stays off
    // until OnDisable turns it on again.
    CustomBannerAd::Current()->SetEnable(false);
    // The event system now knows this object, so OnDisable has to unregister it, or clicks would
    // still be reported to a scene that is disabled or gone.
    G::EventSystem().RegisterListener(this, &MainTestScene::ReportClick);
}

void MainTestScene::OnDisable() {
    // Takes the listener object and not a single method, so it is the counterpart of the
    // registration in OnEnable.
    G::EventSystem().UnregisterListenerAll(this);
    // There may be no current banner any more by this time, so it is switched back on only if one
    // is found.
    if (const Ref<CustomBannerAd> banner = CustomBannerAd::Current()) banner->SetEnable(true);
}

// The handlers pass __func__, which holds the bare function name without the class, such as
// OnFacebookLoginButtonClicked.
void MainTestScene::LogHandler(const char* name) {
    Log::Info("{}", name);
}

}  // namespace zq
