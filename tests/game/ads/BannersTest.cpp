/*
 * Runs banners and native ads in the test scene against networks whose answers the tests choose
 * and whose loads they count. Shown turns the settled screen into text and GapsBetweenLoads turns
 * the refresh rhythm into whole seconds. Both let the game run, so they move the clock that the
 * next expectation depends on. Outcomes are set before the step that starts a load, and the
 * witness is emptied where earlier events would mix with the expected ones.
 */
#include "ads/AdsTest.h"
#include "base/Numbers.h"
#include "device/services/Dialogs.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "game/ads/CustomBannerAd.h"
#include "game/ads/LargeBanner.h"
#include "game/ads/native/AdmobNativeAdObject.h"
#include "game/ads/native/CustomFbNativeAd.h"
#include "game/ads/native/FbNativeAdObject.h"
#include "game/ads/native/FbNativeAdViews.h"
#include "game/frame/STM.h"
#include "game/frame/popups/RowList.h"
#include "game/frame/settings/AdsSettings.h"
#include "game/screens/anim/AF_SPRITE_ANI.h"
#include "pack/Yaml.h"

namespace zq::test {
namespace {

using namespace testing;
using device::AdFormat;
using device::Outcome;

/// In the test scene, which has a view of every kind.
class Banners : public AdsTest {
protected:
    Banners() {
        // The native ads' pictures need a network, though no server.
        options.server = server.Address();
        StartServices();
        game->LoadScene("MainTestScene");
        Banner().Activate();
    }

    static CustomBannerAd& Banner() { return *G::Ads().BannerAd(); }
    template <class Component>
    static Ref<Component> Part(std::string_view name) {
        return PartOf<Component>(SceneObject::Find("UI"), name);
    }

    /// The ads on the screen once it has settled.
    std::string Shown() {
        // Half a second passes with each call, which has to be counted in tests that measure time
        // to the second.
        game->Wait(0.5);
        std::string shown;
        for (const auto& control : Look().controls) {
            for (const char* name : {"Banner/Strip", "Banner/Rectangle", "NativeStrip/View/Action",
                                     "NativeCard/View/Action", "UnifiedAd/View/Cover"}) {
                // The matching path ends are joined without a separator, so comparing with one
                // name also proves that none of the other listed ads is on the screen.
                if (control.path.ends_with(name)) shown += control.path.substr(control.path.size() - strlen(name));
            }
        }
        return shown;
    }

    /// Whole seconds from each load to the next.
    std::vector<int> GapsBetweenLoads(AdFormat format, int count) {
        // The first gap runs from the call itself. A load made before the call is not counted, and
        // one that starts at once gives 0.
        std::vector<int> gaps;
        for (double last = Time::Unscaled(); std::ssize(gaps) < count; last = Time::Unscaled()) {
            const int loads = Networks().LoadsOf(format);
            Await([&] { return Networks().LoadsOf(format) > loads; }, "a load", 100);
            gaps.push_back(RoundToInt(Time::Unscaled() - last));
        }
        return gaps;
    }
};

TEST_F(Banners, TheBannerReturnsOnlyWhenNothingHoldsItBack) {
    Banner().SetEnable(true);
    EXPECT_EQ(Shown(), "Banner/Strip");
    EXPECT_THAT(Look().FindControl("Banner/Strip")->rect, FieldsAre(Vec2(0, 1180), Vec2(720, 1280)));

    // Holds are counted: two covers and one uncover leave one hold, so the strip stays away until
    // the uncover further down.
    for (const bool isUncovered : {false, false, true}) Banner().SetViewStateRef(isUncovered);
    EXPECT_EQ(Shown(), "");
    // The rectangle appears in spite of the remaining hold, and hiding it does not release that
    // hold.
    LargeBanner::ShowAtTop();
    EXPECT_EQ(Shown(), "Banner/Rectangle");
    LargeBanner::Hide();
    EXPECT_EQ(Shown(), "");
    Banner().SetViewStateRef(true);
    EXPECT_EQ(Shown(), "Banner/Strip");

    Banner().Hide(10);
    game->Wait(5);
    // The two times add up to 20 seconds from the first call. The next check falls at about 19.5
    // seconds, when a hold merely restarted at 5 would have ended at 15.
    Banner().Hide(10);
    game->Wait(14);
    EXPECT_EQ(Shown(), "");
    game->Wait(1);
    EXPECT_EQ(Shown(), "Banner/Strip");

    Tap("Banner/Strip");
    // Back is pressed twice to leave what the tap opened before the screen is read again.
    for (int dialogs = 0; dialogs < 2; ++dialogs) game->Wait(0.3), game->Back();
    // The strip has come and gone several times and the rectangle was shown too, yet there is a
    // single show event.
    EXPECT_THAT(witness->Take(), ElementsAre("show Banner ", "click Banner "));
    EXPECT_EQ(Shown(), "Banner/Strip");

    G::Ads().SetBannerAdEnabled(false);
    // The switch covers the large banner as well, so asking for it now brings nothing.
    LargeBanner::ShowAtTop();
    EXPECT_EQ(Shown(), "");
}

TEST_F(Banners, WhateverChangesDuringALoadTheLastWishCounts) {
    // The pause grows from zero to five steps, so that each change of mind meets the load at a
    // different stage.
    for (int frames = 0; frames < 6; ++frames) {
        SCOPED_TRACE(frames);
        const auto then = [&] { game->Wait(frames * Time::kStep); };
        Banner().SetEnable(true), then(), Banner().SetEnable(false);
        EXPECT_EQ(Shown(), "");
        Banner().SetEnable(true), then(), LargeBanner::ShowAtTop();
        EXPECT_EQ(Shown(), "Banner/Rectangle");
        // Ends with the banner enabled, uncovered and without the large one, so the strip is the
        // last wish whatever the load was doing.
        LargeBanner::Hide(), then(), Banner().SetViewStateRef(false), then(), Banner().SetViewStateRef(true);
        EXPECT_EQ(Shown(), "Banner/Strip");
        // Puts the banner back to disabled, where the next round starts.
        Banner().SetEnable(false);
    }
}

TEST_F(Banners, TheBannersSizeFollowsTheScreensPixelsAndDensity) {
    struct Case {
        int widthPixels, heightPixels, dpi;
        int width, height;
    };
    device::Phone& phone = device::Phone::Current();
    // The expected values follow from a density of dpi / 160 rounded to a whole number, halves to
    // the even one. 400 dpi is 2.5, so 2, and 720 / 2 gives 360; 560 dpi is 3.5, so 4, and 1440 /
    // 4 gives 360. 80 dpi is 0.5, so 0, which must yield width 0 and the lowest height instead of
    // a division by zero. The height goes by the scaled screen height: 320 gives 32, 640 gives 50,
    // and 960 or 1280 gives 90.
    for (const auto& [widthPixels, heightPixels, dpi, width, height] : {Case{720, 1280, 320, 360, 50},
                                                                        {720, 1280, 160, 720, 90},
                                                                        {720, 1280, 400, 360, 50},
                                                                        {720, 1280, 640, 180, 32},
                                                                        {720, 1280, 80, 0, 32},
                                                                        {1440, 2560, 560, 360, 50},
                                                                        {1080, 1920, 480, 360, 50},
                                                                        {540, 960, 96, 540, 90},
                                                                        {1200, 1920, 240, 600, 90}}) {
        phone.screenWidthPixels = widthPixels;
        phone.screenHeightPixels = heightPixels;
        phone.dpi = dpi;
        EXPECT_EQ(CustomBannerAd::CalculateBannerWidth(), width) << widthPixels << " " << dpi;
        EXPECT_EQ(CustomBannerAd::CalculateBannerHeight(), height) << heightPixels << " " << dpi;
    }
}

TEST_F(Banners, TheBannerFillsInUntilANativeAdArrives) {
    Networks().outcomes[AdFormat::AudienceNative] = Outcome::Fail;
    FbNativeAdObject::Attach(Part<FbNativeAdTarget>("NativeStrip"), true, "strip");
    // With each load failing, the attempts fall at about 0, 10, 60, 90 and 130 seconds after the
    // attachment.
    EXPECT_THAT(GapsBetweenLoads(AdFormat::AudienceNative, 5), ElementsAre(0, 10, 50, 30, 40));
    // The test never enables the banner itself; attaching with true as the second argument brings
    // the strip while no native ad is there.
    EXPECT_EQ(Shown(), "Banner/Strip");

    Networks().outcomes.clear();
    // The return of the network brings a fresh ad within moments, and the strip gives way to it.
    for (const bool isOn : {false, true}) game->SetNetwork(isOn), game->Wait(1);
    EXPECT_EQ(Shown(), "NativeStrip/View/Action");
    EXPECT_EQ(Networks().impressions, 1);
}

TEST_F(Banners, NativeAdsRotateThroughTheCacheUntilTheyAreTooOld) {
    G::AdsSettings().FacebookNativeAdMaximumRefreshInterval = 55;
    FbNativeAdObject::Attach(Part<FbNativeAdTarget>("NativeCard"), false, "card", 10);
    // Loads fall at 0, 10 and 20 seconds, and then the cached ads take turns until 60. By then the
    // first ad is older than the limit of 55 and has to be replaced.
    EXPECT_THAT(GapsBetweenLoads(AdFormat::AudienceNative, 4), ElementsAre(0, 10, 10, 40));
    // The ads from 10 and 20 seconds are about 50 and 40 seconds old and still count. The one just
    // requested has not arrived yet.
    EXPECT_EQ(G::Ads().FbNativeAd()->LoadedAdCount(), 2);

    // Gives the requested ad time to arrive, so that the tap meets a settled card; its show event
    // is then thrown away.
    game->Wait(1);
    witness->Take();
    Tap("NativeCard/View/Action");
    EXPECT_THAT(witness->Take(), ElementsAre("click FacebookNative card"));
}

TEST_F(Banners, ASilentNetworkHoldsTheCurtainForTenSecondsAtMost) {
    Networks().outcomes[AdFormat::AudienceNative] = Outcome::Silent;
    const Ref<FbNativeAdTarget> view = Part<FbNativeAdTarget>("NativeCard");
    FbNativeAdObject::Attach(view, false, "card");
    game->Wait(9);
    EXPECT_TRUE(G::Ads().FbNativeAd()->IsLoading());
    // The view goes away in the middle of the load. The time limit must not depend on it: 9 + 1.1
    // seconds is just past ten, and the loading state has to be over.
    view->Object().Destroy();
    game->Wait(1.1);
    EXPECT_FALSE(G::Ads().FbNativeAd()->IsLoading());
}

TEST_F(Banners, AClosedCurtainWaitsForTheNativeAdThatIsLoading) {
    Networks().outcomes[AdFormat::AudienceNative] = Outcome::Silent;
    FbNativeAdObject::Attach(Part<FbNativeAdTarget>("NativeCard"), false, "card");
    // One step lets the load begin before the curtain is created, since the curtain waits only for
    // a load that is under way.
    game->Step();
    const Ref<SceneObject> holder = SceneObject::Create("Holder", SceneObject::Find("UI"));
    const Ref<AF_SPRITE_ANI> curtain = STM::I().PopupEyecatch(holder, true, "CiScene")->GetBelow<AF_SPRITE_ANI>();
    // The pause flag marks the moment when the curtain is closed and held.
    Await([&] { return curtain->m_isPause; }, "the closed curtain");

    game->Wait(5);
    EXPECT_EQ(ActiveSceneName(), "MainTestScene");
    EXPECT_TRUE(curtain);
    // The network never answers, so only the load's limit of ten seconds can open the way. Five
    // seconds have passed since the closing, and six more reach beyond that limit.
    Await([] { return ActiveSceneName() == "CiScene"; }, "the next scene", 6);
    EXPECT_FALSE(G::Ads().FbNativeAd()->IsLoading());
}

TEST_F(Banners, ANativeAdThatIsSwitchedOffWhileItLoadsStaysAway) {
    FbNativeAdObject::Attach(Part<FbNativeAdTarget>("NativeCard"), false, "card");
    // The load has to be under way before the switch, or the test would only show that a disabled
    // ad is not requested.
    game->Step();
    G::Ads().SetFacebookNativeAdEnabled(false);
    game->Wait(100);
    EXPECT_EQ(Shown(), "");
    // The load that had begun stays the only one through 100 seconds, so a switched-off ad does
    // not keep refreshing.
    EXPECT_EQ(Networks().LoadsOf(AdFormat::AudienceNative), 1);

    G::Ads().SetFacebookNativeAdEnabled(true);
    EXPECT_EQ(Shown(), "NativeCard/View/Action");
}

TEST_F(Banners, TheEngineCardIsMeasuredByItsOwnFrameAndSeenOnlyWhenOpaqueEnough) {
    // The card inside is 400 wide; the frame that the network measures is the card's own, 240 by 160.
    const Ref<SceneObject> card = World::Current()
                                      .BuildTemplate(pack::ParseYaml(R"(
              name: EngineCard
              at: [40, 100]
              Widget: { size: [240, 160] }
              Panel: { alpha: 0.89 }
              FbNativeAdCoverEngineUi:
                { ViewObject: View, TitleLabel: Title, MessageLabel: Message, CoverTexture: Cover,
                  CoverTextureButton: Cover, ActionButton: Action, ActionButtonLabel: Action/Caption,
                  AdChoicesButton: Choices, AdChoicesTexture: Choices }
              children:
                - name: View
                  active: false
                  Sprite: { sprite: ui/well, size: [400, 400] }
                  children:
                    - { name: Cover, at: [0, 82], Picture: { size: [368, 207] }, Control: {} }
                    - { name: Title, at: [0, -52], Label: {} }
                    - { name: Message, at: [0, -84], Label: {} }
                    - { name: Action, at: [100, -152], Sprite: { sprite: ui/rounded, size: [168, 56] }, Button: {},
                        children: [ { name: Caption, Label: {} } ] }
                    - { name: Choices, at: [170, -50], Picture: { size: 28 }, Control: { padding: 18 } })",
                                                                     "test"))
                                      ->Instantiate(SceneObject::Find("UI"));
    const Ref<FbNativeAdCoverEngineUi> view = card->Get<FbNativeAdCoverEngineUi>();
    EXPECT_EQ(view->GetWidth(), 240);
    EXPECT_EQ(view->GetHeight(), 160);
    // The corners are in the world, where the card keeps its shape.
    const Vec2 span = Vec2(view->GetTopRight()) - Vec2(view->GetBottomLeft());
    // World units differ from the layout's, so only the ratio is compared: 240 / 160 is 1.5.
    EXPECT_FLOAT_EQ(span.x / span.y, 1.5F);
    EXPECT_EQ((Vec2(view->GetTopRight()) + Vec2(view->GetBottomLeft())) / 2.0F, Vec2(card->WorldPosition()));
    device::Phone::Current().dpi = 2;
    EXPECT_EQ(view->GetScreenSize().max, Screen::Size() * 2.0F);

    FbNativeAdObject::Attach(view, false, "engine card");
    game->Wait(5);
    // The ad is loaded and its text is in place, so the missing impression is due to the panel's
    // alpha of 0.89 alone.
    EXPECT_EQ(PartOf<Label>(card, "Title")->Text(), "Stand-in ad");
    EXPECT_EQ(Networks().impressions, 0);
    // At 0.9 the impression is counted within a second, which puts the limit above 0.89 and no
    // higher than 0.9.
    card->Get<Panel>()->SetAlpha(0.9F);
    game->Wait(1);
    EXPECT_EQ(Networks().impressions, 1);

    witness->Take();
    Tap("EngineCard/View/Cover");
    EXPECT_THAT(witness->Take(), ElementsAre("click FacebookNative engine card"));
}

TEST_F(Banners, AUnifiedAdRefreshesOnlyWhileItIsSeenAndKeepsNothingOfTheLast) {
    const auto ad = AdmobNativeAdObject::Attach(Part<AdmobNativeAdTarget>("UnifiedAd"), "unified", false, 20);
    game->Wait(100);
    EXPECT_EQ(Shown(), "");
    // The ad was loaded while unseen, so its rating can be read without any wait.
    ad->SetView(true, true);
    EXPECT_EQ(TextOf("Rating"), "4.5");

    // The full 20 seconds still lie ahead after 100 unseen ones, because the interval runs only
    // while the ad is seen.
    EXPECT_THAT(GapsBetweenLoads(AdFormat::UnifiedNative, 1), ElementsAre(20));
    game->Wait(1);
    // The second ad brings none of these three, so a label that kept its text would show the first
    // ad's values.
    for (const char* label : {"Rating", "Price", "Store"}) EXPECT_EQ(Part<Label>(label)->Text(), "");

    Networks().outcomes[AdFormat::UnifiedNative] = Outcome::Fail;
    // One second of the interval went by in the wait above, hence 19. After that the refreshes
    // fail, and the retries follow 10, 50 and 60 seconds apart.
    EXPECT_THAT(GapsBetweenLoads(AdFormat::UnifiedNative, 4), ElementsAre(19, 10, 50, 60));

    game->Wait(1);
    witness->Take();
    // The failed refreshes have left the ad usable. Two taps on parts of the same ad are reported
    // as one click.
    Tap("UnifiedAd/View/Message");
    game->Back();
    Tap("UnifiedAd/View/Title");
    EXPECT_THAT(witness->Take(), ElementsAre("click AdmobNativeAd unified"));
}

TEST_F(Banners, AUnifiedAdSurvivesBeingSwitchedOrDisabledDuringARefresh) {
    const auto ad = AdmobNativeAdObject::Attach(Part<AdmobNativeAdTarget>("UnifiedAd"), "unified", true);
    game->Step();
    // The object is switched off and on while the first load runs, then the setting likewise.
    // Neither may lose the ad or leave its view hidden.
    for (const bool isOn : {false, true}) ad->Object().SetActive(isOn);
    game->Step();
    for (const bool isOn : {false, true}) G::Ads().SetAdmobNativeAdEnabled(isOn);
    EXPECT_EQ(Shown(), "UnifiedAd/View/Cover");
}

TEST_F(Banners, EveryButtonOfTheTestSceneWorks) {
    int buttons = 0;
    for (const char* page : {"AccountsTab", "DeviceTab", "AdsTab"}) {
        Tap(page);
        for (const auto& control : Look().controls) {
            // Picks the controls whose first call goes to the scene itself. Leave is kept for the
            // end, because it closes the scene the other buttons need.
            if (control.calls.empty() || !control.calls[0].starts_with("MainTestScene.") ||
                control.path.ends_with("Leave"))
                continue;
            ++buttons;
            Tap(control.path);
            // One button may open several popups on top of one another, so they are closed one at
            // a time, and the labels are checked with each on top.
            for (game->Wait(0.5); !Look().popups.empty(); game->Wait(0.5)) {
                ExpectEveryLabelFits();
                game->Back();
            }
        }
    }
    // Guards against a filter that matches too little, with which the loop would pass without
    // pressing anything.
    EXPECT_GT(buttons, 50);
    Tap("Leave");
    AwaitScene("MainScene");
}

TEST_F(Banners, TheTestSceneTakesOnlyAKnownAchievementIndexAndGivesTheBannerBack) {
    EXPECT_FALSE(Banner().IsEnabled);
    const Ref<TextField> index = Part<TextField>("AchievementIndex");
    // A number outside the range is answered with a 2 at the end of the message. Text that is no
    // number stands at its start, and an empty field adds nothing.
    for (const auto& [typed, said] : {std::pair("4", " 값을 읽을 수 없음 2"),
                                      {"-1", " 값을 읽을 수 없음 2"},
                                      {"x", "x 값을 읽을 수 없음"},
                                      {"", " 값을 읽을 수 없음"}}) {
        index->SetText(typed);
        Tap("AchievementSet");
        AwaitPopup("Sheet");
        EXPECT_EQ(TextOf("Text"), said);
        game->Back();
        AwaitNoPopup("Sheet");
    }
    // None of the refused entries may have reached the achievement calls, which would have left a
    // toast.
    EXPECT_THAT(device::Dialogs::Current().toasts, IsEmpty());

    Tap("AchievementIndex");
    // The last refused case left the field empty, so the typed text is exactly "1".
    game->Type("1");
    Tap("AchievementSet");
    Tap("AchievementComplete");
    EXPECT_THAT(device::Dialogs::Current().toasts, ElementsAre("key: achievementtest_show_step10000, set: 9000",
                                                               "key: achievementtest_show_step10000, complete"));

    // The scene keeps the banner disabled while its UI is active and enables it again when the UI
    // is switched off.
    SceneObject::Find("UI")->SetActive(false);
    EXPECT_TRUE(Banner().IsEnabled);
}

}  // namespace
}  // namespace zq::test
