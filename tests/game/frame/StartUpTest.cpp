/*
 * Launches the whole game and follows its start from `CiScene` to `MainScene`: without a server,
 * with a local one, and with a peer that accepts the connection but answers no request. Options,
 * saved values and replaced resources are put in place before `Launch`, since the start-up depends
 * on them. The tests then deal with the popups and sheets that hold it up and check which scene it
 * reaches.
 */
#include "device/services/Dialogs.h"
#include "device/services/Links.h"
#include "device/services/Movie.h"
#include "device/services/Notifications.h"
#include "frame/FrameTest.h"
#include "game/frame/G.h"
#include "game/frame/STD.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/net/Net_ST.h"
#include "net/FakePeer.h"
#include "support/LocalServer.h"

namespace zq::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using StartUp = FrameTest;

TEST_F(StartUp, EveryEditionPassesTheSplashWithoutAServer) {
    for (int number = 0; number < 9; ++number) {
        const auto edition = static_cast<PublisherType>(number);
        options.edition = PublisherTypeExtension::GetNameString(edition);
        EarlierRun([&] {
            Launch();
            // Editions from `Hexmarch` on play a movie first and get 10 seconds to reach the main
            // scene, the others 0.6.
            const bool hasIntro = edition >= PublisherType::Hexmarch;
            game->Wait(0.4);
            EXPECT_EQ(Look().scene, "CiScene");
            Await([&] { return Look().scene == "MainScene"; }, options.edition, hasIntro ? 10 : 0.6);

            EXPECT_EQ(G::BuildSettings().PublisherType, edition);
            EXPECT_EQ(device::Movie::Current().played.size(), hasIntro ? 1 : 0);
            EXPECT_TRUE(SceneObject::Find("_ResourceManger"));
            EXPECT_FALSE(SceneObject::Find("_DebugConsole"));
            EXPECT_EQ(device::Notifications::Current().booked.size(), number == 0 ? 12 : 0);
        });
    }
}

TEST_F(StartUp, TheTermsAreAskedForUntilBothAreAccepted) {
    options.locale = "ko_KR";
    EarlierRun([&] {
        Launch();
        AwaitPopup("ScriptPopupPolicy");
        ExpectEveryLabelFits();
        // Going back does not get past the terms: after a notice the same popup returns.
        game->Back();
        AwaitPopup("ScriptPopupOk");
        Tap("Ok");

        AwaitPopup("ScriptPopupPolicy");
        Tap("ScriptPopupPolicy.CALL_PRIVACY");
        EXPECT_THAT(device::Links::Current().opened, ElementsAre(HasSubstr("/ko/privacy")));
        Tap("Terms/Consent");
        game->Step();
        // With one of the two consents there is no button to apply yet.
        EXPECT_FALSE(Look().FindControl("ScriptPopupPolicy.Click_Apply"));
        Tap("Privacy/Consent");
        Tap("ScriptPopupPolicy.Click_Apply");
        AwaitScene("MainScene");
    });
    // The consent was stored, so a second start goes straight on.
    Launch();
    AwaitScene("MainScene");
}

TEST_F(StartUp, OtherPlatformsAskForTheTermsInAnyLanguage) {
    options.platform = device::Platform::Ios;
    options.locale = "ja_JP";
    Launch();
    AwaitPopup("ScriptPopupPolicy");
    Tap("ScriptPopupPolicy.CALL_TERMS_OF_USE");
    EXPECT_THAT(device::Links::Current().opened, ElementsAre(HasSubstr("/en/terms")));
}

TEST_F(StartUp, ATestBuildWarnsAnUnregisteredDeviceAndShowsItsLog) {
    options.isTestBuild = true;
    Boot();
    ReplaceResource("ClientSettings/AdmobTestDeviceIds", "");
    Launch();
    AwaitPopup("Sheet");
    // The wait shows that the sheet holds the start-up until it is dismissed.
    game->Wait(2);
    EXPECT_EQ(Look().scene, "CiScene");
    game->Back();
    AwaitScene("MainScene");

    Tap("DebugConsole.Toggle");
    Log::Info("a line for the console");
    game->Step();
    EXPECT_THAT(TextOf("Window/Lines"), HasSubstr("a line for the console"));
}

class StartUpOnline : public FrameTest {
protected:
    // Must run before `Launch`. The values are patched before the server starts, and its address
    // goes into the options after that.
    void Serve(std::string_view values = "{}") {
        server.Patch("values.json", values);
        server.Start();
        options.server = server.Address();
    }

    LocalServer server;
};

TEST_F(StartUpOnline, AGuestJoinsLogsInAndLeavesItsPushToken) {
    Serve();
    Launch();
    AwaitScene("MainScene");
    EXPECT_TRUE(Net_ST::I().IsLoggedIn());
    EXPECT_EQ(STD::I().m_server_app_ver, 1);
    EXPECT_THAT(STD::I().m_corvex_json, HasSubstr("view_attendance"));

    // The reply comes through `Event` while the game runs on, so the reader has to live until
    // `Await` returns. It keeps the first token of a `VALUE_GET` reply and ignores other types.
    struct : NetEventReceiver {
        void Event(MSG_TYPE type, MSG_paser& reply) override {
            if (type == MSG_TYPE::VALUE_GET) value = reply.NextToken();
        }
        std::string value;
    } reader;
    game->Step();
    Net_ST::I().Call_PrivateValGet(reader, "push_id");
    Await([&] { return !reader.value.empty(); }, "the push token");
}

TEST_F(StartUpOnline, ASocialAccountSkipsTheGuestAndStillGetsTheSwitches) {
    Serve();
    Boot();
    // A stored account type makes the start-up skip the guest login.
    Net_ST::I().SAVETEXT("SOCIAL_TYPE", "google");
    Launch();
    AwaitScene("MainScene");
    EXPECT_EQ(Net_ST::I().LOADTEXT("LOGIN_UID"), "");
    EXPECT_EQ(Net_ST::I().LOADTEXT("IS_FIRST_PLAY"), "false");
    // The switches may arrive after the main scene has opened, so they are awaited.
    Await([] { return !STD::I().m_corvex_json.empty(); }, "the switches");
}

TEST_F(StartUpOnline, ANewerVersionHoldsThePlayerWhileTheConnectionLasts) {
    // The server otherwise names version 1. With 2 the popup returns after the visit to the store,
    // and the start-up goes on only when the network is cut.
    Serve(R"({"ver_and": 2})");
    Launch();
    AwaitPopup("ScriptPopupOk");
    Tap("Ok");
    EXPECT_THAT(device::Links::Current().opened, ElementsAre(G::BuildSettings().PatchUrl_GOOGLE()));
    AwaitPopup("Sheet");
    game->Back();
    game->Wait(1);
    AwaitPopup("ScriptPopupOk");
    EXPECT_EQ(Look().scene, "CiScene");

    game->SetNetwork(false);
    AwaitScene("MainScene");
}

TEST_F(StartUp, AVersionThatNeverComesLeavesTheServerAloneForAMinute) {
    FakePeer peer;
    options.server = peer.Address();
    Launch();
    Await([&] { return peer.Accept(); }, "a connection");
    peer.line->Say("CHUNK|4242");
    // Requests go one at a time, and none is answered.
    std::vector<std::string> asked;
    // Draining the line at each check collects the requests that the client sends before it gives
    // up and opens the main scene.
    Await(
        [&] {
            while (const std::optional<std::string> frame = peer.line->Hear()) asked.push_back(*frame);
            return Look().scene == "MainScene";
        },
        "the main scene");
    ASSERT_THAT(asked, testing::Not(testing::IsEmpty()));
    EXPECT_THAT(asked.front(), HasSubstr("|ver_and"));
    EXPECT_THAT(device::Dialogs::Current().toasts, testing::Contains("Server not found"));
    EXPECT_EQ(STD::I().m_corvex_json, "");
    // For a minute the client calls nobody, even when asked to.
    Net_ST::I().Connect();
    game->Wait(1);
    // No new connection has come in, so the call to `Connect` reached nobody.
    EXPECT_FALSE(peer.Accept());
}

// A text in place of the number is not taken for a newer version, and the connection is kept.
TEST_F(StartUpOnline, AVersionThatIsNoNumberDoesNotHoldThePlayer) {
    Serve(R"({"ver_and": "soon"})");
    Launch();
    AwaitScene("MainScene");
    EXPECT_TRUE(Net_ST::I().IsConnect());
}

}  // namespace
}  // namespace zq::test
