/*
 * Plays the account features against a local server: linking a social sign-in, switching accounts,
 * choosing a flag, deleting the account and confirming an e-mail address. The fixture starts the
 * server and puts its address into the options before a test enters the game. Tests press the
 * game's own buttons and answer its boxes, then check the outcome in the values stored on the
 * device and, where it matters, by SQL in the server's database. The e-mail syntax test at the end
 * needs neither game nor server.
 */
#include "base/EmailAddress.h"
#include "base/Text.h"
#include "device/accounts/Identity.h"
#include "device/network/WebRequest.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/frame/popups/RowList.h"
#include "game/frame/popups/ScriptPopupOk.h"
#include "game/popups/account/ScriptPopupLeaveAccount.h"
#include "main/MainSceneTest.h"
#include "support/LocalServer.h"
#include "support/RawClient.h"
#include "support/ServerDatabase.h"

namespace zq::test {
namespace {

class Account : public MainSceneTest {
protected:
    Account() {
        server.SwitchOffLaunchPopups();
        server.Start();
        options.server = server.Address();
    }

    static std::string Stored(std::string_view key) { return Net_ST::I().LOADTEXT(key); }

    /// Waits for the box with that Korean text, and agrees.
    void Confirm(std::string_view text) {
        // Trans turns the Korean text into the game's language, so callers can name a box by its
        // key whatever the locale.
        Await([&] { return Look().Shows(STM::I().Trans(text)); }, text);
        AwaitPopup("ScriptPopupOk");
        Tap("Ok");
    }

    void Earn(int stars) {
        Player().AddStar(stars);
        // The list empties when the server has taken the values. Without this wait a test could go
        // on, or its run end, before the stars had reached the account.
        Await([] { return Stored("PRIVATE_UP_LIST").empty(); }, "the upload");
    }

    void AwaitRestart() {
        // The main scene is still open when a restart begins, so waiting for it alone could be met
        // by the old one.
        AwaitScene("CiScene");
        AwaitScene("MainScene");
        AwaitReady();
    }

    void PressLink() {
        Tap("SceneMain.Show_Option");
        Tap("ScriptPopupOption.Button_Social");
    }

    Ref<ScriptPopupLeaveAccount> OpenDeletion() {
        Choose("SceneMain.Show_LeaveAccount");
        AwaitPopup("ScriptPopupOk");
        // A yes that cannot be undone is coral, on the question as on the form after it.
        EXPECT_EQ(PartOf<Sprite>(SceneObject::FindFirst<ScriptPopupOk>()->Object(), "Ok")->SpriteName(),
                  "button_coral");
        Tap("Ok");
        // The question must be gone before the form is looked for, or a later wait for a
        // ScriptPopupOk could find this one.
        AwaitNoPopup("ScriptPopupOk");
        AwaitPopup("ScriptPopupLeaveAccount");
        return SceneObject::FindFirst<ScriptPopupLeaveAccount>();
    }

    std::string Download(const std::string& url) {
        device::WebRequest request = device::WebRequest::Get(url);
        Await([&] { return request.IsDone(); }, url);
        // Returns the error and not the content, so an empty string means that the download
        // worked.
        return request.Error();
    }

    /// The token that proves the id of the device's sign-in at `service`.
    std::string TokenOf(std::string_view service) {
        // The identity service listens on the port after the game server's.
        device::WebRequest request = device::WebRequest::Get(fmt::format(
            "http://127.0.0.1:{}/identity/token?{}", server.Port() + 1, device::Identity::TokenQuery(service)));
        Await([&] { return request.IsDone(); }, "a token");
        return request.Bytes();
    }

    LocalServer server;
};

std::string Between(const std::string& text, std::string_view before, std::string_view after) {
    // Gives the text from the first `before` to the next `after`: for `src="` and a quote, the
    // address inside the quotes. A missing `before` makes at(1) throw and fails the test.
    return Split(Split(text, before).at(1), after).at(0);
}

TEST_F(Account, ALinkedAccountLogsInAgainByThatLink) {
    EarlierRun([&] {
        Enter();
        Earn(900);
        PressLink();
        Confirm("소셜 계정이 등록되었습니다.");
    });
    Enter();
    EXPECT_EQ(Stored("SOCIAL_TYPE"), "facebook");
    EXPECT_EQ(Stored("SOCIAL_ID"), device::Identity::For("social").id);
    EXPECT_GE(Net_ST::I().INVEN_GEM, 900);
}

TEST_F(Account, SwitchingToTheLinkedAccountCarriesNothingOver) {
    Enter();
    Earn(9000);
    {
        // A second client creates "mira" with 55 gems and links it to the identity this device
        // signs in with. It logs out and goes out of scope before the game presses the link, which
        // therefore finds an account there already.
        RawClient owner(server.Port());
        owner.JoinAs("mira");
        ASSERT_EQ(owner.Ask("se||gem|55"), "ok");
        ASSERT_EQ(owner.Ask(fmt::format("li||facebook|{}|{}", device::Identity::For("social").id, TokenOf("social"))),
                  "ok");
        owner.Ask("logout||");
    }
    PressLink();
    Confirm("연결된 계정을 불러올까요?\n주의:현재 진행중인 게임은 소실됩니다.");
    AwaitRestart();
    EXPECT_EQ(STD::I().m_myNick, "mira");
    // The 9000 earned as a guest is neither added to the other account nor kept in its place.
    EXPECT_EQ(Net_ST::I().INVEN_GEM, 55);
}

TEST_F(Account, AFirstFlagIsUploadedAndLeadsOnToTheDuel) {
    Enter();
    STD::I().m_myNick = "mira";
    Scene()->Open_PVP_Popup();
    AwaitPopup("ScriptPopupFlag");
    Tap("Item_de");
    Await([&] { return Look().HasPopup("ScriptPopupPVP"); }, "the leagues");
    // The popup moves on without waiting for the upload, so the database is asked until the flag
    // arrives.
    Await([&] { return RunSql(server, "SELECT value FROM private_values WHERE name = 'flag'") == "de"; }, "the upload");
}

TEST_F(Account, DeletionTakesTheFarewellAndStartsAfresh) {
    Enter();
    Earn(9000);
    const std::string guest = Stored("LOGIN_UID");
    const Ref<ScriptPopupLeaveAccount> popup = OpenDeletion();
    Tap("Farewell");
    // The text contains the "|" that separates a request's fields, and backticks. The server must
    // store it unchanged.
    game->Type("so|long `all`");
    popup->Click_LeaveAccount();
    // A second press while the first is on its way must do no harm.
    popup->Click_LeaveAccount();
    // Either ending stops the wait, so a refusal shows up in the state check below instead of as a
    // timeout.
    Await([&] { return popup->IsReady() || Look().HasPopup("ScriptPopupOk"); }, "the server's answer");
    EXPECT_EQ(popup->State(), Popup::UI_STATE::CALL_KILLME);
    Confirm("게임 초기화면으로 이동합니다.");
    AwaitRestart();
    EXPECT_EQ(RunSql(server, "SELECT text FROM farewells"), "so|long `all`");
    // The deleted guest is gone and the one account left is the new guest made after the restart,
    // as the changed LOGIN_UID shows.
    EXPECT_EQ(RunSql(server, "SELECT count(*) FROM accounts"), "1");
    EXPECT_NE(Stored("LOGIN_UID"), guest);
    EXPECT_LT(Net_ST::I().INVEN_GEM, 9000);
}

TEST_F(Account, ADeletionThatIsRefusedOrOfflineLeavesTheAccountWorking) {
    Enter();
    const Ref<ScriptPopupLeaveAccount> popup = OpenDeletion();
    game->SetNetwork(false);
    Tap("Leave");
    Confirm("오프라인");
    // Being offline must leave the form usable, so that the player can try again.
    EXPECT_TRUE(popup->IsReady());
    EXPECT_TRUE(Net_ST::I().IsLoggedIn());

    // The real server never refuses, so with the line cut the request waits and the refusals are handed in.
    for (const MSG_TYPE refusal : {MSG_TYPE::KILL_ME, MSG_TYPE::SERVER_MSG_FAIL}) {
        Net_ST::I().KILL_ME(nullptr, "");
        MSG_paser reply("fail");
        popup->Event(refusal, reply);
        // Login and stored id may be dropped only once a deletion is granted; after a refusal the
        // player still needs both.
        EXPECT_TRUE(Net_ST::I().IsLoggedIn());
        EXPECT_NE(Stored("LOGIN_UID"), "");
    }
}

TEST_F(Account, AnAddressIsConfirmedByTheLinkInItsMailAndRewarded) {
    options.edition = "Velloran";
    Enter();
    const int stars = Net_ST::I().INVEN_GEM;
    Choose("SceneMain.Open_Email");
    AwaitPopup("ScriptPopupEmail");
    // The button does not exist until the consent box is ticked.
    EXPECT_FALSE(Look().FindControl("ScriptPopupEmail.Click_Ok"));
    Tap("Consent");
    const auto submit = [&](std::string address) {
        game->Wait(0.5);
        SceneObject::FindFirst<TextField>()->SetText(std::move(address));
        Tap("ScriptPopupEmail.Click_Ok");
    };
    // A "|" in the address would split the request into other fields, so it is turned down like an
    // address that doesn't exist.
    submit("mira|gem@example.com");
    Confirm("존재하지않는 이메일 입니다.");
    submit("mira@example.com");
    Confirm("이메일 수신함을 확인해주세요.");
    AwaitNoPopup("ScriptPopupEmail");

    // Asking again before the link is opened reports the pending confirmation and sends the player
    // no new form.
    Scene()->Open_Email();
    Confirm("이메일 인증 대기중입니다.");
    AwaitNoPopup("ScriptPopupEmail");

    const std::string mail = RunSql(server, "SELECT text FROM outgoing_mails WHERE address = 'mira@example.com'");
    // Fetches the mail's picture and then its link, as a mail program and its reader would. The
    // address counts as subscribed after that.
    EXPECT_EQ(Download(Between(mail, "src=\"", "\"")), "");
    EXPECT_EQ(Download(Between(mail, "href=\"", "\"")), "");
    Scene()->Open_Email();
    Confirm("이미 구독중인 이메일입니다.");
    EXPECT_EQ(Stored("mail_reg"), "true");

    // The reward is handed out when the main scene next loads, not at the moment of confirmation.
    game->LoadScene("MainScene");
    AwaitPopup("ScriptPopupEmailReward");
    Tap("Ok");
    AwaitReady();
    EXPECT_EQ(Net_ST::I().INVEN_GEM, stars + 500);
}

TEST(EmailAddress, TakesWordsOfAnyScriptAndShortEndings) {
    // The last part takes two or three characters, counted as characters and not as bytes: "co",
    // "com" and "한국" pass, while "c" and "info" below do not.
    for (const char* good : {"a@b.co", "first.last-2_@my-host.com", "a@b.com.br", "미라@예시.한국"}) {
        EXPECT_TRUE(IsEmailAddress(good)) << good;
    }
    for (const char* bad : {"", "a@b", "@b.co", "a@.co", "a@b.c", "a@b.info", "a@b.co.", "a@b.c-o", "a+x@b.co",
                            "a b@c.co", "a@b@c.co", "a@b.co\n", "😀@b.co"}) {
        EXPECT_FALSE(IsEmailAddress(bad)) << bad;
    }
}

}  // namespace
}  // namespace zq::test
