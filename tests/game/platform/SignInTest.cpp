/*
 * Drives sign-ins through the platform services against simulated accounts and a simulated social
 * network. A test sets the outcome it wants on them, runs a sign-in to its end, then compares the
 * result, the requests that arrived and the errors logged. Several tests sign in again on another
 * service afterwards, to show that a failed or unanswered attempt gives up its turn. The last ones
 * measure the toast, using caret positions to tell on which line an account's name lies.
 */
#include "base/Files.h"
#include "base/Typography.h"
#include "device/accounts/PlayerRecords.h"
#include "device/services/Dialogs.h"
#include "device/services/Wording.h"
#include "engine/scene/Time.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "game/platform/signin/FacebookService.h"
#include "platform/PlatformTest.h"

namespace zq {
namespace {

using namespace testing;
using device::Outcome;
using device::PlayerRecords;
using device::SocialNetwork;
using SignInTest = test::PlatformTest;

// One second past the login's own limit, so that with a silent network the login gives up before
// the test's wait does.
constexpr double kLongerThanAnyLimit = FacebookService::kLoginLimit + 1;

TEST_F(SignInTest, OneRunsAtATimeAndOutlivesItsCaller) {
    StartServices();
    const Ref<Panel> popup = SceneObject::Create("Popup")->Add<Panel>();
    popup->Start(G::Platform().ProcessAuth(ServiceType::Google, nullptr));
    // Switching off the object that started the routine must not end it: the request list below
    // still has the "load" that follows "sign in".
    popup->Object().SetActive(false);

    std::optional<bool> answer;
    G::Platform().CheckLogin(ServiceType::Google, [&](bool isSignedIn) { answer = isSignedIn; });
    Await([&] { return answer.has_value(); }, "the answer");
    EXPECT_TRUE(*answer);
    EXPECT_THAT(PlayerRecords::Current().requests, ElementsAre("sign in", "load"));

    G::App().Start(G::Platform().ProcessAuth(ServiceType::Google, nullptr));
    EXPECT_TRUE(SignIn(ServiceType::Google).IsSuccess);
    // The wildcards are the first sign-in's two requests. The later two follow one another whole;
    // had they overlapped, "sign in" would come twice before a "load".
    EXPECT_THAT(PlayerRecords::Current().requests, ElementsAre(_, _, "sign in", "load", "sign in", "load"));
}

TEST_F(SignInTest, ATypeWithoutAServiceFailsAndBlocksNobody) {
    StartServices();
    // With a limit of zero seconds the routine has to end at once rather than run into a timeout.
    EXPECT_FALSE(SignIn(ServiceType::GameCenter, 0).IsSuccess);
    G::Platform().LogoutAuth(ServiceType::GameCenter);
    Finish(G::Platform().ProcessGetSocialInfo(ServiceType::GameCenter, std::make_shared<SocialInfo>()), 0);

    // Succeeds only if the attempts without a service did not keep the turn that sign-ins take one
    // after another.
    EXPECT_TRUE(SignIn(ServiceType::Google).IsSuccess);
    EXPECT_FALSE(G::Platform().IsAuth(ServiceType::GameCenter));
    EXPECT_EQ(G::Platform().GetId(ServiceType::GameCenter), "");
}

TEST_F(SignInTest, OnlyIosRemembersARefusal) {
    StartServices();
    PlayerRecords::Current().signInOutcome = Outcome::Cancel;
    EXPECT_THAT(SignIn(ServiceType::Google), FieldsAre(false, false));

    // From here the account would accept, yet iOS still fails and sets the second field, because
    // of the refusal above. Back on Android the same account signs in, so the refusal counts on
    // iOS alone.
    PlayerRecords::Current().signInOutcome = Outcome::Succeed;
    device::Phone::Current().platform = device::Platform::Ios;
    EXPECT_THAT(SignIn(ServiceType::Google), FieldsAre(false, true));
    device::Phone::Current().platform = device::Platform::Android;
    EXPECT_THAT(SignIn(ServiceType::Google), FieldsAre(true, false));
}

TEST_F(SignInTest, AnAccountFollowsTheOwnerOrElseTheDevice) {
    const auto idOn = [&](const char* phone, const char* owner) {
        // The folder plays the part of the phone: the same name gives the same stored data,
        // another name a device that knows nothing of the first.
        options.dataFolder = folder / phone;
        EarlierRun([&] {
            StartServices();
            device::Phone::Current().owner = owner;
            SignIn(ServiceType::Google);
            // An earlier run is a process of its own, so the id can't come back through a captured
            // variable and travels in a file.
            WriteFile(folder / "id", G::Platform().GetId(ServiceType::Google), Durability::Cached);
        });
        return ReadFile(folder / "id");
    };
    EXPECT_EQ(idOn("first", ""), idOn("first", ""));
    EXPECT_NE(idOn("first", ""), idOn("second", ""));
    EXPECT_EQ(idOn("first", "kim"), idOn("second", "kim"));
}

TEST_F(SignInTest, ASocialLoginOfAnEarlierRunIsRefreshedOrElseMadeAgain) {
    EarlierRun([&] {
        StartServices();
        EXPECT_TRUE(SignIn(ServiceType::Facebook).IsSuccess);
    });
    StartServices();
    // A login kept from the earlier run does not count as signed in until a sign-in has refreshed
    // it.
    EXPECT_FALSE(G::Platform().IsAuth(ServiceType::Facebook));
    EXPECT_TRUE(SignIn(ServiceType::Facebook).IsSuccess);

    // The sign-in above needed only a refresh. This one has its refresh fail and falls back to a
    // full login, which explains the second "refresh" and the "log in" after it.
    SocialNetwork::Current().refreshOutcome = Outcome::Fail;
    EXPECT_TRUE(SignIn(ServiceType::Facebook).IsSuccess);
    EXPECT_THAT(SocialNetwork::Current().requests,
                ElementsAre("activate", "refresh", "refresh", "log in public_profile,email"));
    EXPECT_THAT(errors.Take(), ElementsAre("FB :: Already Login!"));

    G::Platform().LogoutAuth(ServiceType::Facebook);
    EXPECT_FALSE(G::Platform().IsAuth(ServiceType::Facebook));
    // Logging out ends the sign-in but leaves the id readable.
    EXPECT_NE(G::Platform().GetId(ServiceType::Facebook), "");
}

TEST_F(SignInTest, ASocialLoginEndsHoweverItIsAnsweredAndCanBeTriedAgain) {
    StartServices();
    // Success has to come last: once a login exists, the next sign-in refreshes it and would no
    // longer meet loginOutcome.
    for (const Outcome outcome : {Outcome::Cancel, Outcome::Silent, Outcome::Fail, Outcome::Succeed}) {
        SocialNetwork::Current().loginOutcome = outcome;
        EXPECT_EQ(SignIn(ServiceType::Facebook, kLongerThanAnyLimit).IsSuccess, outcome == Outcome::Succeed);
        // A login stops the game's time while it runs, so each way of ending, the timeout
        // included, must set it going again.
        EXPECT_EQ(Time::Scale(), 1);
    }
    EXPECT_THAT(errors.Take(), ElementsAre(StartsWith("Facebook Login ERROR : ")));

    // The loop ended with a login in place, so this attempt goes through the refresh, which must
    // have a limit of its own when nothing answers.
    SocialNetwork::Current().refreshOutcome = Outcome::Silent;
    EXPECT_FALSE(SignIn(ServiceType::Facebook, kLongerThanAnyLimit).IsSuccess);
}

TEST_F(SignInTest, ALibraryThatNeverStartsDoesNotHoldUpOtherSignIns) {
    // Booting first gives the test a chance to silence the library before StartServices, which
    // then keeps this game.
    Boot();
    SocialNetwork::Current().initOutcome = Outcome::Silent;
    StartServices();
    // With the game's time at a standstill the limit must still run out, so it can't be counted in
    // scaled time.
    Time::SetScale(0);
    EXPECT_FALSE(SignIn(ServiceType::Facebook, kLongerThanAnyLimit).IsSuccess);
    EXPECT_TRUE(SignIn(ServiceType::Google).IsSuccess);
}

TEST_F(SignInTest, LoginsThatOverlapShareOneAndStopTheGameMeanwhile) {
    StartServices();
    int answers = 0;
    // The second call comes while the first is still open. Both callbacks are answered, but the
    // network sees a single "log in".
    for (int caller = 0; caller < 2; ++caller) G::Platform().Facebook().FbLogin([&](const auto&) { ++answers; });
    EXPECT_EQ(Time::Scale(), 0);

    game->Wait(1);
    EXPECT_EQ(answers, 2);
    EXPECT_THAT(SocialNetwork::Current().requests, ElementsAre("activate", StartsWith("log in")));
}

TEST_F(SignInTest, AProfileFillsOnlyWhatItHolds) {
    StartServices();
    SignIn(ServiceType::Facebook);
    const auto read = [&](std::optional<std::string> reply) {
        SocialNetwork::Current().profileReply = std::move(reply);
        // The dashes make an untouched field visible: whatever the reply lacks must still read "-"
        // afterwards.
        const auto info = std::make_shared<SocialInfo>(SocialInfo{"-", "-", "-"});
        Finish(G::Platform().ProcessGetSocialInfo(ServiceType::Facebook, info));
        return info->Id + " " + info->Name + " " + info->ProfileUrl;
    };
    EXPECT_THAT(read(std::nullopt), StartsWith(G::Platform().GetId(ServiceType::Facebook) + " Player"));
    // The id comes as a number and is turned into the text "7".
    EXPECT_EQ(read(R"({"id": 7, "name": "Kim", "picture": {"data": {"url": "http://a.test"}}})"),
              "7 Kim http://a.test");
    // A picture of the wrong shape costs only the URL; the name beside it is still taken.
    EXPECT_EQ(read(R"({"name": "Kim", "picture": [3]})"), "- Kim -");
    for (const char* reply : {"", "<html>", "[1]", "null"}) EXPECT_EQ(read(reply), "- - -") << reply;
}

TEST_F(SignInTest, AnInvitationGoesToThoseNotExcludedUnlessItIsCancelled) {
    StartServices();
    SocialNetwork::Current().friends = {"ann", "bo"};
    const auto invite = [&](const char* button) {
        const auto result = std::make_shared<FacebookService::InviteResult>();
        G::App().Start(G::Platform().Facebook().ProcessInvite(result, "Join me", "Invitation", {"ann"}));
        // The tap answers the invitation's dialog, and the step after it lets the routine put the
        // chosen ids into the result before they are read.
        Tap(button);
        game->Step();
        return result->Ids;
    };
    EXPECT_THAT(invite("Buttons/First"), ElementsAre("bo"));
    EXPECT_THAT(invite("Buttons/Second"), IsEmpty());
}

/// The toast's label, and the lines on which a name in it begins and ends.
struct NameInToast {
    Ref<Label> label;
    float firstLine;
    float lastLine;
    bool isTextWrapped;
};

NameInToast LookForName(std::string_view begins, std::size_t length) {
    const Ref<Label> label = SceneObject::Find("Toast")->GetBelow<Label>();
    const std::string& text = label->Text();
    const std::size_t start = text.find(begins);
    EXPECT_NE(start, std::string::npos) << text;
    const auto line = [&](std::size_t position) {
        // Positions are held within the text because EXPECT_NE does not stop the function when the
        // name is missing. The caret's top edge serves as the line: equal values mean the same
        // line.
        return label->CaretRect(static_cast<int>(std::min(position, text.size()))).min.y;
    };
    return {label, line(start), line(start + length), line(0) != line(text.size())};
}

/// A language, and whether one of its two toasts takes two lines.
class SignInToast : public SignInTest, public WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(SignInToast, WrapsBeforeTheAccountsNameAndNeverInsideIt) {
    const auto [locale, wraps] = GetParam();
    // Has to be set before StartServices boots the game.
    options.locale = locale;
    StartServices();
    bool isAnyWrapped = false;
    for (const ServiceType type : {ServiceType::Google, ServiceType::Facebook}) {
        ASSERT_TRUE(SignIn(type).IsSuccess);
        // The stand-ins name an account "Player" and four figures.
        const NameInToast toast = LookForName("Player", KeptOnOneLine("Player 57AB").size());
        EXPECT_EQ(toast.firstLine, toast.lastLine) << toast.label->Text();
        EXPECT_TRUE(toast.label->Fits()) << toast.label->Text();
        isAnyWrapped = isAnyWrapped || toast.isTextWrapped;
    }
    EXPECT_EQ(isAnyWrapped, wraps);
}

INSTANTIATE_TEST_SUITE_P(, SignInToast,
                         Values(std::pair{"de_DE", true}, std::pair{"ru_RU", true}, std::pair{"es_ES", true},
                                std::pair{"fr_FR", false}, std::pair{"ar_SA", false}),
                         [](const auto& locale) { return std::string(locale.param.first).substr(0, 2); });

TEST_F(SignInTest, AToastMakesANameTooLongForALineSmallerRatherThanBreakIt) {
    StartServices();
    const std::string name = KeptOnOneLine("Jean-Luc of the Far Northern Orbit Ring and the Seven Moons 王小明");
    device::Dialogs::Toast(device::Wording::Of("모의 소셜 네트워크: {0} 계정으로 로그인했습니다", name));
    game->Step();
    const NameInToast toast = LookForName(name, name.size());
    EXPECT_EQ(toast.firstLine, toast.lastLine) << toast.label->Text();
    // The message itself may break into lines; the name may not, so the print shrinks below full
    // scale until the name fits on one.
    EXPECT_TRUE(toast.isTextWrapped);
    EXPECT_TRUE(toast.label->Fits());
    EXPECT_LT(toast.label->PrintedScale(), 1);
}

}  // namespace
}  // namespace zq
