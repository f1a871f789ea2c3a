/*
 * Plays the options popup and the flag, language, tutorial, social and rating popups through their
 * own buttons, and compares what the player sees with what the game has stored. Each test enters
 * the main scene first, then reaches a popup by taps or puts it up straight from its prefab. What
 * the device will answer, such as the outcome of a sign-in, is set before the tap that depends on
 * it. Effects are read from the view, the saved texts and the list of opened links.
 */
#include "device/accounts/PlayerRecords.h"
#include "device/services/Links.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/widgets/Picture.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/frame/G.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/frame/popups/Placement.h"
#include "game/frame/popups/RowList.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/frame/toolkit/TableColumns.h"
#include "game/platform/PlatformManager.h"
#include "game/popups/options/ScriptPopupChangeFlag.h"
#include "game/popups/options/ScriptPopupFlag.h"
#include "game/popups/options/ScriptPopupLanguage.h"
#include "game/popups/options/ScriptPopupOption.h"
#include "game/popups/options/ScriptPopupTutorial.h"
#include "game/screens/anim/AF_SPRITE_ANI.h"
#include "main/MainSceneTest.h"

namespace zq::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class Options : public MainSceneTest {
protected:
    void OpenOptions() {
        Tap("SceneMain.Show_Option");
        AwaitPopup("ScriptPopupOption");
    }

    // One short name yields both the prefab and the script to wait for: "Flag" loads
    // Prefabs/Ui_Popup/PopupFlag and awaits ScriptPopupFlag. The popup stands without the options
    // popup beneath it, unlike one reached through OpenOptions.
    Ref<SceneObject> Open(const std::string& name) {
        const Ref<SceneObject> popup = game->Open("Prefabs/Ui_Popup/Popup" + name);
        AwaitPopup("ScriptPopup" + name);
        return popup;
    }

    // The pause after the tap lets the game run on before the next step, since some tests confirm
    // two dialogs of this same type in a row.
    void Confirm() {
        AwaitPopup("ScriptPopupOk");
        Tap("Ok");
        game->Wait(0.3);
    }

    // Looks the part up below the first object that carries the script Type. That popup must
    // already be open, because the result of the search is used without a check.
    template <class Type>
    static Ref<SceneObject> Part(std::string_view name) {
        return PartOf(SceneObject::FindFirst<Type>()->Object(), name);
    }

    static std::string Stored(std::string_view key) { return Net_ST::I().LOADTEXT(key); }
    static const std::vector<std::string>& OpenedLinks() { return device::Links::Current().opened; }
};

TEST_F(Options, TheSwitchesFlipEachOptionOnItsOwn) {
    Enter();
    // Only BGM is set by hand. The tap must turn it on while FX ends up off, so a switch that gave
    // both the same value would fail.
    STD::I().SetOPTION_BGM(false);
    OpenOptions();
    Tap("Sound");
    EXPECT_TRUE(STD::I().OPTION_BGM());
    EXPECT_FALSE(STD::I().OPTION_FX());
    // With BGM on and FX off, the switch does not show itself as on.
    EXPECT_FALSE(Part<ScriptPopupOption>("Sound")->Child("On")->IsActive());
    EXPECT_TRUE(Part<ScriptPopupOption>("Notifications")->Child("On")->IsActive());
    Tap("Notifications");
    EXPECT_FALSE(STD::I().OPTION_NOTI());
    EXPECT_TRUE(Part<ScriptPopupOption>("Notifications")->Child("Off")->IsActive());
}

TEST_F(Options, TheSupportMailNamesThePlayerAndIsEscaped) {
    Enter();
    Net_ST::I().SAVETEXT("SOCIAL_TYPE", "google");
    // Both "+" and "&" have a meaning inside a mailto query: a bare "&" would end the body early.
    // They must arrive as %2B and %26, and the line of the ID is followed by two escaped line
    // breaks.
    Net_ST::I().SAVETEXT("SOCIAL_ID", "a+b&c");
    OpenOptions();
    Tap("Support");
    EXPECT_THAT(
        OpenedLinks(),
        ElementsAre(AllOf(StartsWith("mailto:support@example.com?subject=Bug%20report%20%2F%20Other%20inquiry&body="),
                          HasSubstr("User%20ID%20%3A%20google%20-%20a%2Bb%26c%0A%0A"))));
}

TEST_F(Options, SigningInAndOutIsRememberedAndHoldsThePopupOpen) {
    Enter();
    OpenOptions();
    device::Outcome& outcome = device::PlayerRecords::Current().signInOutcome;
    // A failed sign-in takes two confirmations: one for the question that the tap raises, one for
    // the notice of the failure. The errors it logs are taken out in between, so that they don't
    // count against the rest of the test.
    outcome = device::Outcome::Fail;
    Tap("login");
    Confirm();
    Await([&] { return Look().Shows(STM::I().Trans("소셜 연동에 실패했습니다.")); }, "the failure");
    errors.Take();
    Confirm();

    outcome = device::Outcome::Succeed;
    Tap("login");
    Confirm();
    Tap("logout");
    // The tap on "logout" only asks. The stored value turns to "true" with the confirmation, and
    // not before.
    EXPECT_EQ(Stored("google_logout_user"), "false");
    Confirm();
    EXPECT_EQ(Stored("google_logout_user"), "true");
    EXPECT_FALSE(G::Platform().IsAuth(ServiceType::Google));

    // With this outcome the back key must not close the options. The wait of a second gives a
    // popup that was closing the time to go, so finding it afterwards means that it was held.
    outcome = device::Outcome::Silent;
    Tap("login");
    Confirm();
    game->Back();
    game->Wait(1);
    EXPECT_TRUE(Look().HasPopup("ScriptPopupOption"));
}

TEST_F(Options, APickedLanguageRestartsTheGameAndStays) {
    // The pick is made in one run of the game and looked for in the next. The second run only
    // enters the scene, so "Lingua" there can come only from what the first run left behind.
    EarlierRun([&] {
        Enter();
        OpenOptions();
        Tap("ScriptPopupOption.Button_Language");
        AwaitPopup("ScriptPopupLanguage");
        EXPECT_TRUE(Look().Shows("العربية"));
        const auto spriteOf = [](std::string_view row) {
            return Part<ScriptPopupLanguage>(row)->Get<Sprite>()->SpriteName();
        };
        // Item_1 carries the mark of the language in use; two other rows are checked to be without
        // it.
        EXPECT_EQ(spriteOf("Item_1"), "row_current");
        EXPECT_EQ(spriteOf("Item_0"), "row");
        EXPECT_EQ(spriteOf("Item_14"), "row");
        Tap("Item_12");
        // The new texts are read only after the restart has reached CiScene.
        AwaitScene("CiScene");
        EXPECT_EQ(STM::I().Trans("언어"), "Lingua");
    });
    Enter();
    EXPECT_EQ(STM::I().Trans("언어"), "Lingua");
}

TEST_F(Options, TheChooserOffersEveryCountryOnceAndAnswersOnlyTheFirstPick) {
    Enter();
    int picks = 0;
    const Ref<ScriptPopupFlag> chooser = Open("Flag")->Get<ScriptPopupFlag>();
    chooser->Init([&] { ++picks; });

    std::vector<std::string> codes;
    for (const auto& row : Part<ScriptPopupFlag>("Rows")->ChildList()) {
        // Hidden children of the list are not on offer and are left out.
        if (row->IsActive()) codes.push_back(row->Get<Sprite>()->SpriteName());
    }
    // Order matters only for these thirteen. The rest are checked as a set below.
    EXPECT_THAT(std::span(codes).first(13),
                ElementsAre("us", "in", "gb", "de", "fr", "kr", "br", "jp", "ca", "tw", "ru", "cn", "ad"));
    // The atlas also holds two sprites that no row offers. With them added, the comparison is
    // exact both ways: a missing country, a surplus one or a row that occurs twice fails it.
    codes.insert(codes.end(), {"auto", "none"});
    EXPECT_THAT(codes, testing::UnorderedElementsAreArray(Atlas::Find("flags")->SpriteNames().begin(),
                                                          Atlas::Find("flags")->SpriteNames().end()));
    for (const std::string& code : codes) EXPECT_TRUE(Texture::Load("Flags/" + code)) << code;

    Tap("Item_kr");
    // The second pick goes straight to the handler while the chooser is on its way out. It must
    // neither run the callback again nor replace "kr".
    chooser->ClickFlag(Part<ScriptPopupFlag>("Item_br"));
    AwaitNoPopup("ScriptPopupFlag");
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(Net_ST::I().m_FLAG, "kr");
    EXPECT_EQ(Stored("SELECT_FLAG"), "kr");
    EXPECT_THAT(Stored("PRIVATE_UP_LIST"), HasSubstr("flag"));
    // This test set no flag beforehand, and no comparison of old and new appears. The next test
    // starts from "kr" and does get one.
    EXPECT_FALSE(Look().HasPopup("ScriptPopupChangeFlag"));
}

TEST_F(Options, AChangeOfFlagShowsBothAndOutlivesTheChooser) {
    Enter();
    Net_ST::I().m_FLAG = "kr";
    OpenOptions();
    Tap("ScriptPopupOption.Button_Flag");
    AwaitPopup("ScriptPopupFlag");
    Tap("Item_br");
    AwaitNoPopup("ScriptPopupFlag");
    AwaitPopup("ScriptPopupChangeFlag");
    // Compares the pictures by their encoded bytes, so it doesn't matter whether both come from
    // the same texture object. The plain == under EXPECT_TRUE keeps those bytes out of a failure
    // message.
    const auto pngOf = [](std::string_view name) {
        return Part<ScriptPopupChangeFlag>(name)->Get<Picture>()->Image()->EncodePng();
    };
    EXPECT_TRUE(pngOf("Before") == Texture::Load("Flags/kr")->EncodePng());
    EXPECT_TRUE(pngOf("After") == Texture::Load("Flags/br")->EncodePng());
    game->Back();
    AwaitNoPopup("ScriptPopupChangeFlag");
    EXPECT_TRUE(Look().HasPopup("ScriptPopupOption"));
}

TEST_F(Options, TheTutorialTurnsItsPagesAndClosesAfterTheLast) {
    Enter();
    OpenOptions();
    Tap("ScriptPopupOption.Button_Tutorial");
    AwaitPopup("ScriptPopupTutorial");
    EXPECT_FALSE(Look().FindControl("Previous"));
    const Ref<AF_SPRITE_ANI> lesson = Part<ScriptPopupTutorial>("Lesson")->Get<AF_SPRITE_ANI>();
    // The loop runs over a copy of the names, because the tap on the last page closes the popup
    // that owns the list.
    for (int page = 0; const std::string& name : std::vector(lesson->Get_AniNAMEs())) {
        EXPECT_EQ(lesson->GetAnimationName(), name);
        EXPECT_TRUE(Look().FindLabel("Caption_" + std::to_string(page))) << name;
        EXPECT_FALSE(Look().FindLabel("Caption_" + std::to_string(page - 1))) << name;
        // Captions count from 0 and the label from 1, so the increment has to come after the
        // caption checks: the first round looks for Caption_0 and then expects "1/6".
        EXPECT_EQ(TextOf("Page"), std::to_string(++page) + "/6");
        Tap("Ok");
    }
    AwaitNoPopup("ScriptPopupTutorial");

    const Ref<SceneObject> late = PlaceAbove(LoadTemplate("Prefabs/Ui_Popup/PopupTutorial"),
                                             SceneObject::FindFirst<ScriptPopupOption>()->Object());
    // A starting page of 9 lies past the end and is brought back to the last one, shown as "6/6"
    // without a "Next". One step back then gives "5/6", so the page itself was limited and not
    // just its label.
    late->Get<ScriptPopupTutorial>()->Init_Callback({}, "", "", 9);
    AwaitPopup("ScriptPopupTutorial");
    EXPECT_EQ(TextOf("Page"), "6/6");
    EXPECT_FALSE(Look().FindControl("Next"));
    Tap("Previous");
    EXPECT_EQ(TextOf("Page"), "5/6");
}

TEST_F(Options, TheSocialPopupOpensAScreenOnlyOnceSignedIn) {
    Enter();
    Open("Social");
    device::PlayerRecords& service = device::PlayerRecords::Current();
    service.signInOutcome = device::Outcome::Fail;
    Tap("Achievement");
    Confirm();
    errors.Take();
    // After the failure nothing has opened over the social popup.
    EXPECT_THAT(Look().popups, ElementsAre("ScriptPopupSocial"));

    service.signInOutcome = device::Outcome::Succeed;
    Tap("Leaderboard");
    // Exactly one request is expected, so a screen asked for twice fails as well.
    Await([&] { return std::ranges::count(service.requests, "show LeaderboardId") == 1; }, "the leaderboard");
}

TEST_F(Options, TheRatingPromptsRememberTheirAnswers) {
    Enter();
    // The drawer's entry asks at once, and leaves the count to the prompt's answers.
    Choose("Rate");
    AwaitPopup("ScriptPopupFiveStar");
    EXPECT_EQ(Stored("FIVE_STAR_VIEW"), "");
    Tap("Later");
    AwaitNoPopup("ScriptPopupFiveStar");
    EXPECT_EQ(Stored("FIVE_STAR_VIEW"), "0");

    // The counter asks at every second turn. "Later" counts afresh, the back key leaves the count where it was, and
    // "never" is for good, but for the drawer's entry.
    const auto turnsUntilAsked = [&] {
        // Gives the number of the turn at which a popup appeared, or 0 if four turns passed
        // without one. No popup may be open at the start, since whichever is found counts as the
        // question.
        for (int turn = 1; turn <= 4; ++turn) {
            Scene()->Show_FiveStar();
            game->Wait(0.5);
            if (!Look().popups.empty()) return turn;
        }
        return 0;
    };
    EXPECT_EQ(turnsUntilAsked(), 2);
    Tap("Later");
    AwaitNoPopup("ScriptPopupFiveStar");
    EXPECT_EQ(Stored("FIVE_STAR_VIEW"), "0");

    EXPECT_EQ(turnsUntilAsked(), 2);
    game->Back();
    AwaitNoPopup("ScriptPopupFiveStar");
    EXPECT_EQ(Stored("FIVE_STAR_VIEW"), "2");

    // Counting goes on from the "2" that the back key left, and the next question comes at the
    // third turn. After "Later" it came at the second.
    EXPECT_EQ(turnsUntilAsked(), 3);
    Tap("Never");
    AwaitNoPopup("ScriptPopupFiveStar");
    EXPECT_EQ(turnsUntilAsked(), 0);
    EXPECT_EQ(Stored("FIVE_STAR_VIEW"), "end");
    Choose("Rate");
    AwaitPopup("ScriptPopupFiveStar");
    game->Back();
    AwaitNoPopup("ScriptPopupFiveStar");
    EXPECT_EQ(Stored("FIVE_STAR_VIEW"), "end");

    // Leaving this popup by the back key clears the count and records that it was shown, but
    // records no answer.
    Player().starRatingCount_classic = 3;
    Open("StarRating");
    game->Back();
    AwaitNoPopup("ScriptPopupStarRating");
    EXPECT_EQ(Player().starRatingCount_classic, 0);
    EXPECT_EQ(Stored("OnTimeShowed"), "true");
    EXPECT_EQ(Stored("Rated_Or_DoNot"), "");

    device::Phone::Current().platform = device::Platform::Ios;
    Open("StarRating");
    Tap("Now");
    EXPECT_EQ(Stored("Rated_Or_DoNot"), "true");
    EXPECT_THAT(OpenedLinks(), ElementsAre(G::BuildSettings().PatchUrl_GOOGLE()));
}

TEST_F(Options, EveryTextFitsInEveryLanguage) {
    Enter();
    for (const std::string_view code : TABLE_LANG_X::kCodes) {
        // The language changes in place, without a restart, so each popup is opened after the
        // change to be built with the new texts.
        Net_ST::I().m_LANG = code;
        STM::I().SetLang_X(-1);
        for (const std::string name : {"Option", "Language", "Flag", "ChangeFlag", "Tutorial", "Social", "LeaveAccount",
                                       "Email", "EmailReward", "FiveStar"}) {
            SCOPED_TRACE(name + " in " + std::string(code));
            const Ref<SceneObject> popup = Open(name);
            ExpectEveryLabelFits();
            // Every page of the tutorial has a caption of its own to measure. "Next" is missing on
            // the last page, which ends the loop.
            while (name == "Tutorial" && Look().FindControl("Next")) {
                Tap("Next");
                ExpectEveryLabelFits();
            }
            // The popup is removed directly, without its closing steps, and the frame that follows
            // lets it go before the next one opens.
            popup->Destroy();
            game->Step();
        }
    }
}

}  // namespace
}  // namespace zq::test
