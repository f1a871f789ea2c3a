/*
 * Declares the screen's behaviour, whose handlers are private because they are reached through the
 * schema and not by other classes. Describe registers the handlers and the Ref fields they work
 * on; the handlers take no arguments, so input comes from those fields, and what must last from
 * one press to the next is held in the underscored members. Work that waits for an answer runs in
 * a routine, so a handler can return at once.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/ads/networks/TestRewardAd.h"
#include "game/platform/IPlatformService.h"

namespace zq {

// Declared ahead only, since a Ref or a reference needs no full type here. A source that uses one
// of them includes its header itself.
class AdmobNativeAdObject;
class AdmobNativeAdTarget;
class Button;
class FbNativeAdTarget;
class Label;
class SocialInfoPanel;
class TextField;
struct OnClickAd;

/// A developer's screen that tries the platform services and the ads button by button, and shows each result in a
/// dialog of the device. Each group of buttons has its own source file.
class MainTestScene : public Behaviour {
public:
    // Static, as it describes the class and not one object. A new handler has to be registered in
    // it before a button can reach it.
    static void Describe(Schema<MainTestScene>& schema);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    static void LogHandler(const char* name);

    // Accounts.
    void OnFacebookLoginButtonClicked();
    void OnGoogleLoginButtonClicked();
    // Does not toggle like the two above: a player who is already signed in is only told that
    // there is no sign-out.
    void OnGameCenterLoginButtonClicked();
    void OnFacebookInviteButtonClicked();
    void OnShowFacebookInfoButtonClicked();
    void OnShowGoogleInfoButtonClicked();
    void OnShowGameCenterInfoButtonClicked();
    void OnHideSocialInfoButtonClicked();
    void OnShowAchievementButtonClicked();
    void OnShowLeaderBoardButtonClicked();
    void OnTestLeaderBoardScoreButtonClicked();
    void OnAchievementSetButtonClicked();
    void OnAchievementCompleteButtonClicked();
    void OnAchievementAddButtonClicked();
    void OnAchievementUnlockButtonClicked();
    void OnAchievementRevealButtonClicked();
    // The caption names what the next press will do, so it changes after a sign-out or a
    // successful sign-in. It is taken by value, because the sign-in routine goes on using it after
    // this call has returned.
    void ToggleSignIn(ServiceType type, Ref<Label> caption, const std::string& name);
    // Shows the panel only at its end, when the profile and its picture have come.
    Routine ProcessGetSocialInfo(ServiceType serviceType);
    /// The key of the achievement whose index was typed; otherwise it says what is wrong.
    std::optional<std::string> CheckAchivementInput() const;

    // Device.
    void OnSaveLocalButtonClicked();
    void OnLoadLocalButtonClicked();
    void OnAppLaunchButtonClicked();
    void OnCheckAppInstalledButtonClicked();
    void OnShareTextButtonClicked();
    void OnShareImageButtonClicked();
    void OnHtmlMailButtonClicked();
    void OnShowInstallReferrerString();
    void OnRequestPushPermissionsButtonClicked();
    void OnLocalNotificationButtonClicked();
    void OnCancelRecentLocalNotificationButtonClicked();
    void OnCancelAllLocalNotificationButtonClicked();
    void OnGcCollectButtonClicked();
    void OnUnloadResourcesButtonClicked();
    void OnLoadMainSceneButtonClicked();

    // Ads.
    void OnInterstitialAdButtonClicked();
    void OnMediationRewardVideoAdButtonClicked();
    void OnAdmobRewardVideoAdButtonClicked();
    void OnAdColonyRewardVideoAdButtonClicked();
    void OnFacebookRewardVideoAdButtonClicked();
    void OnShowBannerButtonClicked();
    void OnShowAdmobBannerButtonClicked();
    void OnShowFacebookBannerButtonClicked();
    void OnShowFacebookCoverButtonClicked();
    void OnHideAdButtonClicked();
    void OnShowAdmobNativeAdButtonClicked();
    void OnLoadAdmobNativeAdButtonClicked();
    void OnViewAdmobNativeAdButtonClicked();
    void OnBannerAdEnableToggleButtonClicked();
    void OnInterstitialAdEnableToggleButtonClicked();
    void OnAdmobNativeAdEnableToggleButtonClicked();
    void OnFacebookNativeAdEnableToggleButtonClicked();
    void OnTapjoyButtonClicked();
    void OnTapjoyCheckButtonClicked();
    void OnOguryInterstitialAdButtonClicked();
    void OnCloudmobiRewardVideoAdButtonClicked();
    void OnInMobiRewardVideoAdButtonClicked();
    void OnMobvistaRewardVideoAdButtonClicked();
    void OnVungleRewardVideoAdButtonClicked();
    void OnQuilladRewardVideoAdButtonClicked();
    void ShowSwitches() const;
    // Registered in OnEnable as a listener, so it hears clicks only until OnDisable.
    void ReportClick(const OnClickAd& event);
    // AdType is nested in TestRewardAd, and a nested type cannot be declared ahead, so that header
    // is included above.
    void ShowRewardAd(TestRewardAd::AdType adType);

    Ref<FbNativeAdTarget> FbNativeAdBanner;
    Ref<FbNativeAdTarget> FbNativeAdCover;
    // The type is qualified because the member has the same name and hides it inside the class.
    Ref<zq::SocialInfoPanel> SocialInfoPanel;
    Ref<AdmobNativeAdTarget> AdmobNativeAdTargetNgui;
    Ref<Label> FbLoginButtonLabel;
    Ref<Label> GoogleLoginButtonLabel;
    Ref<Label> GameCenterLoginButtonLabel;
    Ref<Button> GoogleLoginButton;
    Ref<Button> GameCenterLoginButton;
    // Takes the index of a test achievement, from 0 to 3, as text.
    Ref<TextField> AchievementInput;
    Ref<Label> BannerAdEnableLabel;
    Ref<Label> InterstitialAdEnableLabel;
    Ref<Label> AdmobNativeAdEnableLabel;
    Ref<Label> FacebookNativeAdEnableLabel;

    /// The platform's ids of those booked here.
    std::vector<std::string> _localNotifications;
    Ref<AdmobNativeAdObject> _admobNativeAdObject;
};

}  // namespace zq
