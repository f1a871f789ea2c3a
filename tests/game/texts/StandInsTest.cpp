// The stand-ins for the phone's services speak the player's language, in the game's own words, and fit.

#include <set>

#include "base/Text.h"
#include "device/accounts/PlayerRecords.h"
#include "device/accounts/SocialNetwork.h"
#include "device/ads/AdScreen.h"
#include "device/ads/BannerView.h"
#include "device/ads/UnifiedNativeAd.h"
#include "device/services/Dialogs.h"
#include "device/services/Links.h"
#include "device/services/Movie.h"
#include "device/services/Packages.h"
#include "device/services/Sharing.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "main/MainSceneTest.h"
#include "support/LocalServer.h"

namespace zq::test {
namespace {

constexpr const char* kLocales[] = {"ko_KR", "en_US", "ja_JP", "zh_CN", "zh_TW", "pt_BR", "es_ES", "de_DE",
                                    "ru_RU", "ar_SA", "fr_FR", "id_ID", "it_IT", "vi_VN", "th_TH"};

/// What the stand-ins say in English, with what code fills in left out.
const std::set<std::string, std::less<>> kEnglish = {
    "STAND-IN",
    "Stand-in ad",
    "Stand-in banner ad",
    "On a phone, an ad would be here",
    "Learn more",
    "Full-screen ad",
    "Stand-in advertiser",
    "Free",
    "Stand-in for the movie player",
    "Reward video",
    "Watch to the end for the reward.",
    "Server not found",
    "Stand-in game service: signed in as ",
    "Stand-in social network: signed in as ",
    "Another app",
    "On a phone, this app would open:",
    "App store",
    "On a phone, this page of the store would open:",
    "New mail",
    "Leaderboard",
    "No score has been reported yet.",
    "Invite",
    "Cancel",
    "Close",
};

/// Online, with a native ad at the bottom of the main scene.
class OnlineStandIns : public MainSceneTest {
protected:
    /// `facebookAd` is the refresh interval and the size of the cache of native ads, joined by a colon.
    void EnterUntilTheNativeAd(std::string_view facebookAd = "30:5") {
        // The native ad needs the network for its pictures. The popups of the start would only stand in the way.
        server.Patch("values.json", fmt::format(R"({{"corvex_json": {{"view_bigbanner": false, "view_moregame": false,
                                                    "view_attendance": false, "facebook_ad": "{}"}}}})",
                                                facebookAd));
        server.Start();
        options.server = server.Address();
        Boot();
        // Korean phones would ask for the terms first.
        STD::I().SetMAINMENU_POLICY(true);
        Enter();
        Await([&] { return !TextOf("NativeAd/View/Title").empty(); }, "the native ad");
    }

    LocalServer server;
};

class StandIns : public OnlineStandIns, public testing::WithParamInterface<const char*> {
protected:
    StandIns() { options.locale = GetParam(); }

    bool IsEnglish() const { return options.locale.starts_with("en"); }
    bool IsKorean() const { return options.locale.starts_with("ko"); }

    /// A text that the stand-ins wrote: in the player's language, in the words that the table gives it.
    void ExpectSpoken(const std::string& where, std::string_view text) const {
        std::string_view words = text;
        // Only the first line of a sheet's text is ours, the rest being what would be opened.
        words = words.substr(0, words.find('\n'));
        // A toast that names the account: the name is no word of ours.
        if (const std::size_t name = words.find("Player"); name != std::string_view::npos)
            words = words.substr(0, name);
        EXPECT_EQ(HasHangul(text), IsKorean()) << where << ": " << text;
        EXPECT_EQ(kEnglish.contains(Trim(words)) || kEnglish.contains(words), IsEnglish()) << where << ": " << text;
    }

    /// Every label of a stand-in whose path begins so, which must be there, fit and speak.
    void ExpectLabelsSpoken(std::string_view root, std::size_t fewest) const {
        std::size_t count = 0;
        for (const auto& label : Look().labels) {
            if (!label.path.starts_with(root) || label.text.empty()) continue;
            ++count;
            EXPECT_TRUE(label.fits) << label.path << ": " << label.text;
            // Figures and names, such as the video's file, are no words.
            if (!label.path.ends_with("/Name") && !label.path.ends_with("/Value")) ExpectSpoken(label.path, label.text);
        }
        EXPECT_GE(count, fewest) << root;
    }

    void Answer() {
        game->Back();
        game->Wait(0.5);
    }
};

TEST_P(StandIns, SpeakThePlayersLanguageAndFit) {
    EnterUntilTheNativeAd();
    ExpectLabelsSpoken("UI/Bars/BottomBar/NativeAd/View/", 3);

    // The game service signs in by itself.
    device::SocialNetwork::LogIn({}, [](const auto&) {});
    game->Wait(0.5);
    ExpectLabelsSpoken("Toast/", 1);
    const std::vector<std::string>& toasts = device::Dialogs::Current().toasts;
    ASSERT_GE(toasts.size(), 2U);
    for (const std::string& toast : toasts) ExpectSpoken("toast", toast);

    for (const bool isVideo : {false, true}) {
        device::AdScreen::Show({.isVideo = isVideo, .onClicked = [] {}, .onClosed = [](bool) {}});
        game->Wait(0.5);
        ExpectLabelsSpoken("AdScreen/", 4);
        Answer();
    }

    for (const device::AdSize size : {device::AdSize{320, 50}, device::kMediumRectangle}) {
        const Ref<device::BannerView> banner =
            device::BannerView::Create("unit", size, device::BannerView::Edge::Bottom, {});
        banner->Show();
        game->Wait(0.2);
        ExpectLabelsSpoken("Banner/", 1);
        banner->Destroy();
        game->Wait(0.2);
    }

    // The native ad that comes with its pictures, which only the developers' scene shows.
    std::shared_ptr<device::UnifiedNativeAd> native;
    device::UnifiedNativeAd::Load(
        "unit", {}, [&](auto ad) { native = std::move(ad); }, [](const auto&) {});
    Await([&] { return native != nullptr; }, "the native ad");
    for (const std::string* text : {&native->headline, &native->body, &native->callToAction, &native->advertiser,
                                    &native->price, &native->store}) {
        ExpectSpoken("native ad", *text);
    }

    Scene()->Start(device::Movie::Play("Movie/Ci.mp4"));
    game->Wait(0.2);
    ExpectLabelsSpoken("Movie/", 2);
    game->Wait(2);

    struct Sheet {
        std::function<void()> show;
        /// Whether its text is ours too, or the game's.
        bool isTextOurs;
    };
    const Sheet sheets[] = {
        {[] { device::PlayerRecords::ShowLeaderboard("best"); }, true},
        {[] { device::Links::Open("market://details?id=com.example.other"); }, true},
        {[] { device::Packages::Launch("com.example.other"); }, true},
        {[] {
             device::Sharing::Compose({"Subject", "<p>Body</p>"});
         },
         false},
        {[] {
             device::SocialNetwork::Send({"초대", "Message", {}, {}}, [](const auto&) {});
         },
         false},
    };
    for (const auto& [show, isTextOurs] : sheets) {
        show();
        game->Wait(0.5);
        ExpectLabelsSpoken("Sheet/Card/Mark/", 1);
        ExpectLabelsSpoken("Sheet/Card/Column/Title", 1);
        if (isTextOurs) ExpectLabelsSpoken("Sheet/Card/Column/Text", 1);
        ExpectLabelsSpoken("Sheet/Card/Column/Buttons/", 1);
        Answer();
    }
}

INSTANTIATE_TEST_SUITE_P(, StandIns, testing::ValuesIn(kLocales),
                         [](const auto& locale) { return std::string(locale.param); });

struct Change {
    const char* from;
    /// The row of the language's popup.
    const char* row;
    const char* to;
};

class StandInsAfterAChangeOfLanguage : public OnlineStandIns, public testing::WithParamInterface<Change> {
protected:
    StandInsAfterAChangeOfLanguage() { options.locale = GetParam().from; }

    /// What the native ad at the bottom of the main scene says.
    std::vector<std::string> NativeAd() const {
        return {TextOf("NativeAd/View/Title"), TextOf("NativeAd/View/Message"), TextOf("NativeAd/View/Action/Caption")};
    }
    static std::vector<std::string> Translated(std::initializer_list<std::string_view> korean) {
        std::vector<std::string> texts;
        for (const std::string_view text : korean) texts.push_back(STM::I().Trans(text));
        return texts;
    }
};

TEST_P(StandInsAfterAChangeOfLanguage, SpeakTheNewOneAtOnce) {
    // One ad in the cache, so that every refresh after the first shows it again, as a long play does with all of them.
    EnterUntilTheNativeAd("30:1");
    const std::vector<std::string> before = NativeAd();
    ASSERT_EQ(before, Translated({"모의 광고", "휴대폰이라면 여기에 광고가 나옵니다", "자세히 보기"}));
    // A stand-in that outlives the scene in which the language changes.
    const Ref<device::BannerView> banner =
        device::BannerView::Create("unit", {320, 50}, device::BannerView::Edge::Bottom, {});
    banner->Show();

    Tap("SceneMain.Show_Option");
    Tap("ScriptPopupOption.Button_Language");
    Tap(GetParam().row);
    AwaitScene("CiScene");
    AwaitReady();
    Await([&] { return NativeAd() != before; }, "the native ad in the new language");
    EXPECT_EQ(NativeAd(), Translated({"모의 광고", "휴대폰이라면 여기에 광고가 나옵니다", "자세히 보기"}));
    EXPECT_EQ(Net_ST::I().m_LANG, GetParam().to);
    EXPECT_EQ(TextOf("Banner/Strip/Title"), STM::I().Trans("모의 배너 광고"));
    EXPECT_NE(TextOf("Banner/Strip/Title"), "모의 배너 광고");
}

INSTANTIATE_TEST_SUITE_P(, StandInsAfterAChangeOfLanguage,
                         testing::Values(Change{"ko_KR", "Item_1", "en"}, Change{"ar_SA", "Item_8", "ru"},
                                         Change{"ru_RU", "Item_10", "fr"}, Change{"fr_FR", "Item_6", "es"},
                                         Change{"es_ES", "Item_9", "ar"}),
                         [](const auto& info) { return std::string(info.param.from) + "To" + info.param.to; });

}  // namespace
}  // namespace zq::test
