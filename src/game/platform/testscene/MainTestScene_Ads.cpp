/*
 * Button handlers of the test scene for trying ads by hand. Each handler logs its own name, then
 * acts on the ads manager or on a native ad target; full-screen shows are routines handed to
 * Start. The reward buttons meet in ShowRewardAd, and the enable toggles end in ShowSwitches. The
 * state kept here is the AdMob native ad object, which Show and Load set and View reads.
 */
#include "game/platform/testscene/MainTestScene.h"

#include <fmt/core.h>

#include "base/Log.h"
#include "engine/ui/widgets/Label.h"
#include "game/ads/AdEvents.h"
#include "game/ads/AdsManager.h"
#include "game/ads/CustomBannerAd.h"
#include "game/ads/native/AdmobNativeAdObject.h"
#include "game/ads/native/FbNativeAdObject.h"
#include "game/frame/G.h"

namespace zq {
namespace {

// Shared by the Show and Load handlers, so that both attach under the same place name.
constexpr const char* kNativePlace = "Test_AdmobNativeAd";

// The callback can run after this function has returned, so it owns the title by move; a captured
// reference would dangle.
BaseRewardAd::RewardedAction ShowResultAs(std::string title) {
    return [title = std::move(title)](const RewardAdResult& result) {
        G::ShowNativeDialog(title, result.GetAdResultMessage(0));
    };
}

}  // namespace

// Reads all four states back from the manager instead of taking them from the toggle that was
// pressed, so the labels show what the manager reports, such as "배너Ad On" or "배너Ad Off".
void MainTestScene::ShowSwitches() const {
    const auto show = [](Label& label, const std::string& name, bool isOn) {
        label.SetText(name + (isOn ? " On" : " Off"));
    };
    show(*BannerAdEnableLabel, "배너Ad", G::Ads().BannerAdEnabled());
    show(*InterstitialAdEnableLabel, "전면Ad", G::Ads().InterstitialAdEnabled());
    show(*AdmobNativeAdEnableLabel, "애드몹NatAd", G::Ads().AdmobNativeAdEnabled());
    show(*FacebookNativeAdEnableLabel, "FbNatAd", G::Ads().FacebookNativeAdEnabled());
}

void MainTestScene::ReportClick(const OnClickAd& event) {
    // Built once, so that the log line and the dialog carry the same text.
    const std::string text = fmt::format("Type: {}, Place: {}", ToString(event.Type), event.Place);
    Log::Info("광고 클릭됨 :: {}", text);
    G::ShowNativeDialog("광고 클릭됨", text);
}

// The type of the manager's reward ad decides what can be shown. A TestRewardAd can be pointed at
// the requested unit; with another type only Mediation can be played, and a request such as Admob
// or Facebook ends in the "존재하지 않음" dialog without starting a routine.
void MainTestScene::ShowRewardAd(TestRewardAd::AdType adType) {
    const std::string unit = TestRewardAd::NameOf(adType);
    const std::string title = "(" + unit + ")리워드 동영상 광고";
    BaseRewardAd* video = G::Ads().RewardAd();
    if (auto* test = dynamic_cast<TestRewardAd*>(video)) {
        // The unit is chosen before ProcessShow is called, so that the show already finds it set.
        test->SetAdType(adType);
        Start(test->ProcessShow(ShowResultAs(title), "(" + unit + "리워드 동영상 광고 테스트"));
    } else if (adType == TestRewardAd::AdType::Mediation) {
        Start(video->ProcessShow(ShowResultAs("(미디에이션)리워드 동영상 광고"),
                                 "(미디에이션)리워드 동영상 광고 테스트"));
    } else {
        G::ShowNativeDialog(title, "존재하지 않음");
    }
}

void MainTestScene::OnInterstitialAdButtonClicked() {
    // __func__ names the function it is written in, so this call has to stand in each handler;
    // inside a shared helper it would log the helper's name.
    LogHandler(__func__);
    Start(G::Ads().InterstitialAd()->ProcessShow("전면광고 테스트", {}));
}

void MainTestScene::OnMediationRewardVideoAdButtonClicked() {
    LogHandler(__func__);
    ShowRewardAd(TestRewardAd::AdType::Mediation);
}

void MainTestScene::OnAdmobRewardVideoAdButtonClicked() {
    LogHandler(__func__);
    ShowRewardAd(TestRewardAd::AdType::Admob);
}

void MainTestScene::OnAdColonyRewardVideoAdButtonClicked() {
    LogHandler(__func__);
    ShowRewardAd(TestRewardAd::AdType::AdColony);
}

void MainTestScene::OnFacebookRewardVideoAdButtonClicked() {
    LogHandler(__func__);
    ShowRewardAd(TestRewardAd::AdType::Facebook);
}

void MainTestScene::OnShowBannerButtonClicked() {
    LogHandler(__func__);
    // Brings up both kinds of banner together; the two handlers below do one half each, to test
    // them apart.
    FbNativeAdObject::Attach(FbNativeAdBanner, true, "배너광고 테스트");
    G::Ads().BannerAd()->SetEnable(true);
}

void MainTestScene::OnShowAdmobBannerButtonClicked() {
    LogHandler(__func__);
    G::Ads().BannerAd()->SetEnable(true);
}

void MainTestScene::OnShowFacebookBannerButtonClicked() {
    LogHandler(__func__);
    FbNativeAdObject::Attach(FbNativeAdBanner, true, "페북 배너광고 테스트");
}

void MainTestScene::OnShowFacebookCoverButtonClicked() {
    LogHandler(__func__);
    FbNativeAdObject::Attach(FbNativeAdCover, false, "페북 커버광고 테스트");
}

// Undoes the banner and cover buttons. The AdMob native ad is left alone, since its own Show
// button takes it down.
void MainTestScene::OnHideAdButtonClicked() {
    LogHandler(__func__);
    FbNativeAdBanner->Object().SetActive(false);
    FbNativeAdCover->Object().SetActive(false);
    G::Ads().BannerAd()->SetEnable(false);
}

void MainTestScene::OnShowAdmobNativeAdButtonClicked() {
    LogHandler(__func__);
    SceneObject& view = AdmobNativeAdTargetNgui->Object();
    // The component on the target decides between showing and removing, not the stored reference,
    // so the button works as a toggle: the first press attaches, the next one takes down.
    const Ref<AdmobNativeAdObject> attached = view.Get<AdmobNativeAdObject>();
    if (!attached) {
        _admobNativeAdObject = AdmobNativeAdObject::Attach(AdmobNativeAdTargetNgui, kNativePlace, true);
        return;
    }
    // Hide needs the component still attached, so it comes before Remove; the target object is
    // switched off last.
    attached->Hide();
    attached->Remove();
    view.SetActive(false);
}

void MainTestScene::OnLoadAdmobNativeAdButtonClicked() {
    LogHandler(__func__);
    // Attaches with the last flag false where Show passes true; the View button is the separate
    // second step.
    _admobNativeAdObject = AdmobNativeAdObject::Attach(AdmobNativeAdTargetNgui, kNativePlace, false);
}

void MainTestScene::OnViewAdmobNativeAdButtonClicked() {
    LogHandler(__func__);
    // Pressing View before anything was attached does nothing.
    if (_admobNativeAdObject) _admobNativeAdObject->SetView(true, false);
}

void MainTestScene::OnBannerAdEnableToggleButtonClicked() {
    LogHandler(__func__);
    // Flips the state that the manager holds now, with no copy in the scene that could drift from
    // it. The labels are refreshed after the change, or they would show the old state.
    G::Ads().SetBannerAdEnabled(!G::Ads().BannerAdEnabled());
    ShowSwitches();
}

void MainTestScene::OnInterstitialAdEnableToggleButtonClicked() {
    LogHandler(__func__);
    G::Ads().SetInterstitialAdEnabled(!G::Ads().InterstitialAdEnabled());
    ShowSwitches();
}

void MainTestScene::OnAdmobNativeAdEnableToggleButtonClicked() {
    LogHandler(__func__);
    G::Ads().SetAdmobNativeAdEnabled(!G::Ads().AdmobNativeAdEnabled());
    ShowSwitches();
}

void MainTestScene::OnFacebookNativeAdEnableToggleButtonClicked() {
    LogHandler(__func__);
    G::Ads().SetFacebookNativeAdEnabled(!G::Ads().FacebookNativeAdEnabled());
    ShowSwitches();
}

void MainTestScene::OnTapjoyButtonClicked() {
    LogHandler(__func__);
    // This network and the ones below answer only with the "제거됨" dialog; no ad is requested.
    G::ShowNativeDialog("Tapjoy", "제거됨");
}

void MainTestScene::OnTapjoyCheckButtonClicked() {
    LogHandler(__func__);
    G::ShowNativeDialog("Tapjoy", "제거됨");
}

void MainTestScene::OnOguryInterstitialAdButtonClicked() {
    LogHandler(__func__);
    G::ShowNativeDialog("Ogury", "제거됨");
}

void MainTestScene::OnCloudmobiRewardVideoAdButtonClicked() {
    LogHandler(__func__);
    G::ShowNativeDialog("Cloudmobi", "제거됨");
}

void MainTestScene::OnInMobiRewardVideoAdButtonClicked() {
    LogHandler(__func__);
    G::ShowNativeDialog("InMobi", "제거됨");
}

void MainTestScene::OnMobvistaRewardVideoAdButtonClicked() {
    LogHandler(__func__);
    G::ShowNativeDialog("Mobvista", "제거됨");
}

void MainTestScene::OnVungleRewardVideoAdButtonClicked() {
    LogHandler(__func__);
    G::ShowNativeDialog("Vungle", "제거됨");
}

void MainTestScene::OnQuilladRewardVideoAdButtonClicked() {
    LogHandler(__func__);
    G::ShowNativeDialog("Quillad", "제거됨");
}

}  // namespace zq
