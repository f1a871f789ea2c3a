/*
 * Plays the game's main scene against a local server and checks how signing in, accounts,
 * refusals, launch popups, mail, nicknames and prize boxes behave from end to end. A test patches
 * the server's files first, then calls Serve(), and only after that boots or enters the game.
 * Results are read from three sides: the live game objects, the values saved on the device, and
 * the server's database through RunSql. EarlierRun holds a previous run of the game, whose effects
 * the rest of the test builds on. The derived fixtures add a server with a hand-driven login
 * throttle and one with limited room for accounts.
 */
#include <array>
#include <map>
#include <thread>

#include "device/Phone.h"
#include "device/accounts/Identity.h"
#include "device/network/Network.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/frame/STD.h"
#include "game/frame/popups/RowList.h"
#include "game/gameplay/GlobalDefines.h"
#include "game/net/NetSocket.h"
#include "game/popups/rewards/ScriptPopupGacha.h"
#include "main/MainSceneTest.h"
#include "support/LocalServer.h"
#include "support/RawClient.h"
#include "support/ServerDatabase.h"

namespace zq::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Owns the server of the test, which stays stopped until Serve(), so that a test can still patch
// its files. Derived fixtures pass other server options through the constructor.
class MainOnline : public MainSceneTest {
protected:
    explicit MainOnline(LocalServer::Options serverOptions = {}) : server(std::move(serverOptions)) {
        // Popups at launch would stand between a test and the scene's buttons. The tests about
        // such popups switch them on again by patching values.json before Serve().
        server.SwitchOffLaunchPopups();
    }

    // Call it after every Patch and before the launch that is to be online. A test that wants an
    // offline run clears options.server and later sets the address again.
    void Serve() {
        server.Start();
        options.server = server.Address();
    }

    // Fills the first text field found in the scene, so no other field may be open. Callers read
    // the outcome straight after it, and the closing wait leaves time for the name to be judged.
    void Submit(std::string text) {
        AwaitPopup("ScriptPopupText");
        SceneObject::FindFirst<TextField>()->SetText(std::move(text));
        Tap("ScriptPopupText.Button_OK");
        game->Wait(0.6);
    }

    // Reads what is saved on the device, which can differ from the live members of Net_ST. Tests
    // wait for an empty PRIVATE_UP_LIST as the sign that no changed value still has to go up to
    // the server.
    static std::string Stored(std::string_view key) { return Net_ST::I().LOADTEXT(key); }

    // Inserts one mail for each account in the table at that moment. An account made later gets
    // none, so the game has to have entered before this is called.
    void PostToEveryone(const std::string& title) const {
        const std::string sql =
            "INSERT INTO mails (account, sent, sender_id, sender_nick, title, text, goods, links) "
            "SELECT id, 1799064000, '', 'Zanquorim', '" +
            title + "', 'text', '', '' FROM accounts";
        RunSql(server, sql);
    }

    /// Another device of the owner "mira", whose account gets 4000 stars.
    void EarnOnTheFirstDeviceOfMira(const TemporaryFolder& dataFolder) {
        EarlierRun([&] {
            options.dataFolder = dataFolder.Path();
            Boot();
            // Set between Boot() and Enter(), because the sign-in during Enter() is what has to
            // meet this owner.
            device::Phone::Current().owner = "mira";
            Enter();
            Player().AddStar(4000);
            // The run must not end before this, or the server might not yet hold the 4000 stars
            // that the second device is expected to receive.
            Await([] { return Stored("PRIVATE_UP_LIST").empty(); }, "the upload");
        });
    }

    LocalServer server;
};

TEST_F(MainOnline, ANewGuestIsLinkedAndComesBackByThatAccount) {
    server.Patch("values.json", R"({"shop_ballprice": 125, "banner_time": "4:6"})");
    // With the characters that would show it otherwise.
    server.Patch("notices.json", R"({"alert": "\u202eWelcome\u0007"})");
    Serve();
    EarlierRun([&] {
        Enter();
        EXPECT_EQ(Stored("SOCIAL_TYPE"), "google");
        EXPECT_EQ(Net_ST::I().m_FLAG, "none");
        EXPECT_EQ(GlobalDefines::g_shop_ballPrice, 125);
        Player().AddStar(77);
        Await([] { return Stored("PRIVATE_UP_LIST").empty(); }, "the upload");
        // Spoils the device's own copy once the server has the stars. The 77 that the next run
        // finds must therefore come from the server.
        Net_ST::I().SAVETEXT("PRIVATE_VALUE_gem", "0");

        game->LoadScene("MainScene");
        AwaitReady();
    });
    Enter();
    EXPECT_GE(Net_ST::I().INVEN_GEM, 77);
    EXPECT_EQ(TextOf("Stars/Amount"), std::to_string(Net_ST::I().INVEN_GEM));
    Await([&] { return Look().Shows("Welcome"); }, "the alert, without its disguise");
}

TEST_F(MainOnline, APlayerWhoSignedOutIsNotLinkedAgain) {
    Serve();
    Boot();
    // Has to be saved before Enter(), which is where the linking would happen. The player still
    // ends up logged in, but as a guest with no social type.
    Net_ST::I().SAVETEXT("google_logout_user", "true");
    Enter();
    EXPECT_TRUE(Net_ST::I().IsLoggedIn());
    EXPECT_EQ(Stored("SOCIAL_TYPE"), "");
}

TEST_F(MainOnline, ASecondDeviceOfTheSameOwnerTakesOverTheAccount) {
    Serve();
    const TemporaryFolder firstDevice;
    EarnOnTheFirstDeviceOfMira(firstDevice);
    Boot();
    // The shared owner leads this device to the social account of the first one, and so to the
    // 4000 stars uploaded there.
    device::Phone::Current().owner = "mira";
    Enter();
    EXPECT_GE(Net_ST::I().INVEN_GEM, 4000);
}

TEST_F(MainOnline, SigningInToAnotherAccountThatTheServerKnowsTakesThatAccountsFiguresAlone) {
    Serve();
    const TemporaryFolder firstDevice;
    EarnOnTheFirstDeviceOfMira(firstDevice);
    // This device's own stars, earned before it ever had an account, stay with the account that it made for them.
    options.server.clear();
    // Without a server address this run is offline, so its 300 stars are saved on the device while
    // no account exists for them.
    EarlierRun([&] {
        Enter();
        Player().AddStar(300);
    });
    options.server = server.Address();
    Boot();
    device::Phone::Current().owner = "mira";
    Enter();
    Await([] { return Net_ST::I().IsLoggedIn() && Stored("PRIVATE_UP_LIST").empty(); }, "the uploads");
    // Leaves time for a late answer to change the balance, so that the exact figure below is not
    // merely a passing state.
    game->Wait(2);
    EXPECT_EQ(Net_ST::I().INVEN_GEM, 4000);
    // One row per account: 4000 for the owner's known account and 300 for the one made for this
    // device's stars. Had the figures been merged, a row would read 4300; had the device's stars
    // been dropped, the 300 would be absent.
    EXPECT_EQ(RunSql(server, "SELECT group_concat(value, ' ') FROM private_values WHERE name = 'gem'"), "4000 300");
}

TEST_F(MainOnline, ASocialAccountThatTheServerForgotMakesWayForANewGuest) {
    Serve();
    Boot();
    // Plants a link to an identity that the server has no record of. The game should end up linked
    // to google again, under another id and with no popup left open.
    Net_ST::I().SAVETEXT("SOCIAL_TYPE", "google");
    Net_ST::I().SAVETEXT("SOCIAL_ID", "forgotten");
    Enter();
    EXPECT_TRUE(Net_ST::I().IsLoggedIn());
    EXPECT_NE(Stored("LOGIN_UID"), "");
    EXPECT_EQ(Stored("SOCIAL_TYPE"), "google");
    EXPECT_NE(Stored("SOCIAL_ID"), "forgotten");
    EXPECT_THAT(Look().popups, testing::IsEmpty());
}

TEST_F(MainOnline, ALinkedPlayerWhoseSignInTokenIsWrongIsToldThatSignInFailed) {
    Serve();
    EarlierRun([&] {
        Enter();
        EXPECT_EQ(Stored("SOCIAL_TYPE"), "google");
    });
    // The substitute answer is set after booting and before launching, so that it is in place when
    // the game asks for its token. Its address is built with the same TokenQuery helper, since it
    // must match the game's request.
    Boot();
    // The web port answers with anything but a token.
    device::Network::Host(fmt::format("{}/identity/token?{}", NetSocket::WebAddress(),
                                      device::Identity::TokenQuery(device::kRecordsService)),
                          "table/lang.u8csv");
    Launch();
    AwaitScene("MainScene");
    Tap("MainBGUI.EnterToMain");
    AwaitPopup("ScriptPopupOk");
    EXPECT_TRUE(Look().Shows("The game will restart."));
    EXPECT_FALSE(Net_ST::I().IsLoggedIn());
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("SERVER_MSG_SOCIAL_TOKENS_EXPIRE[login_s||google|***||")));
}

TEST_F(MainOnline, AGuestWhoseLoginIsRefusedKeepsItsAccount) {
    Serve();
    // Another client takes the name first, so the name saved on this device below belongs to an
    // account that the device cannot log in to.
    RawClient(server.Port()).JoinAs("someone");
    Boot();
    Net_ST::I().SAVETEXT("LOGIN_UID", "someone");
    Enter();
    EXPECT_EQ(Stored("LOGIN_UID"), "someone");
    EXPECT_THAT(errors.Take(), testing::Each(HasSubstr("Check_Login_2")));
}

/// What happens while a guest waits out a refusal for a guesser's sake.
enum class DuringThePause { Nothing, NetworkCut, ServerRestart, LeavingTheScene, GuesserGoesOn };

/// A guest whose account a guesser at the game's own address has spent, on a server whose login throttle's clock stands
/// still, so that no share of the ration comes back before the game asks, however slowly it boots, until
/// `RunThrottle` lets it keep pace with the game's.
class BusyServer : public MainOnline {
protected:
    // PlayUntil() looks for exactly this text. If the wording, the number or the locale changed,
    // it would count no notices and leave them open.
    static constexpr const char* kNotice = "The server is busy. Try again in 20 seconds.";

    // With the test clock, the throttle's time moves only through StepClock().
    BusyServer() : MainOnline({.testClock = true}) {}

    /// A guest account made by an earlier run, and guesses at it from the game's own address.
    std::string SpendTheAccount() {
        Serve();
        EarlierRun([&] { Enter(); });
        Boot();
        // Without a social type the next sign-in goes by the saved LOGIN_UID, the account that the
        // guesses are aimed at. It has to be cleared before Enter().
        Net_ST::I().SAVETEXT("SOCIAL_TYPE", "");
        std::string account = Stored("LOGIN_UID");
        Guess(account);
        return account;
    }

    // Only sets a flag: the server's clock moves inside PlayUntil(), one step at a time. Waiting
    // with Await() or game->Wait() elsewhere still leaves the throttle frozen.
    void RunThrottle() { m_isThrottleRunning = true; }

    void Guess(const std::string& account) {
        // A deque builds its elements in place and never moves them as it grows, so the open
        // connections stay where they are.
        std::deque<RawClient> guessers;
        for (int guess = 0; guess < 10; ++guess) {
            RawClient& guesser = guessers.emplace_back(server.Port());
            guesser.SendBytes(guesser.Encode(fmt::format("login||{}|{}|en|pc_web|ver_and:1", account, guess)));
        }
        // All ten guesses are sent before any answer is read, so they are under way together.
        // Reading every answer makes sure that the server has dealt with them before the game
        // asks; a missing answer becomes an empty text and fails the match.
        for (RawClient& guesser : guessers) EXPECT_THAT(guesser.Receive().value_or(""), testing::StartsWith("MSG|"));
    }

    /// Plays on until `isDone`, answering each notice; `during` runs once, a few seconds in. Gives the notices seen.
    int PlayUntil(const std::function<bool()>& isDone, const std::function<void()>& during, double limitSeconds) {
        int notices = 0;
        bool wasShown = false;
        constexpr double kStep = 0.5;
        for (int step = 0; !isDone(); ++step) {
            // Counts steps, not the time that `during` takes. With a limit of 600, step 1200 is
            // still played, as 1200 * 0.5 is not above 600, and step 1201 gives up.
            if (step * kStep > limitSeconds) {
                ADD_FAILURE() << "waited in vain for " << limitSeconds << " s";
                break;
            }
            // Step 6 comes after six waits of 0.5 s, so 3 s in. If isDone() holds earlier,
            // `during` never runs.
            if (step == 6 && during) during();
            game->Wait(kStep);
            // Moves the throttle by the same 500 ms that the game just waited. Time that passes
            // within `during` is not passed on to it.
            if (m_isThrottleRunning) server.StepClock(std::chrono::milliseconds(static_cast<int>(kStep * 1000)));
            const bool isShown = Look().Shows(kNotice);
            // Counts appearances rather than steps: shown, shown, hidden, shown gives two notices.
            // Back() is pressed in each step that still shows it.
            if (isShown && !wasShown) ++notices;
            if (isShown) game->Back();
            wasShown = isShown;
        }
        return notices;
    }

    /// Logged in on the server as well: the client has nothing to try again, and an upload is taken.
    void ExpectLoggedIn() {
        EXPECT_TRUE(IsLoggedIn());
        // Adding stars puts a new value in line for upload, so the list can only empty again if
        // the server takes it. The query names no account, which fits only while a single account
        // holds stars.
        Player().AddStar(5);
        Await([] { return Stored("PRIVATE_UP_LIST").empty(); }, "the upload of a logged-in player");
        EXPECT_EQ(RunSql(server, "SELECT value FROM private_values WHERE name = 'gem'"),
                  std::to_string(Net_ST::I().INVEN_GEM));
    }

    static bool IsLoggedIn() {
        const Net_ST& net = Net_ST::I();
        // The last two conditions keep PlayUntil() going while a login is still due or waiting in
        // the queue.
        return net.IsLoggedIn() && !net.IsLoginOwed() && !net.IsLoginQueued();
    }

private:
    bool m_isThrottleRunning = false;
};

// Kept apart from BusyServer so that the tests on that fixture run once, without a parameter.
class BusyLogin : public BusyServer, public testing::WithParamInterface<DuringThePause> {};

TEST_F(BusyServer, AGuestRefusedForAGuesserOnItsAccountKeepsItAndPlaysOn) {
    const std::string account = SpendTheAccount();
    Enter();
    EXPECT_EQ(Net_ST::I().LoginId(), "") << "refused, unjudged";
    EXPECT_EQ(Stored("LOGIN_UID"), account) << "and no new account replaces it";
    // Each() alone would also pass on an empty list, hence the separate demand for at least one
    // error.
    EXPECT_THAT(errors.Take(), testing::AllOf(testing::Not(testing::IsEmpty()),
                                              testing::Each(HasSubstr("SERVER_MSG_SERVER_BUSY[login||"))));
}

TEST_P(BusyLogin, AGuestRefusedForAGuesserIsToldOnceAndLogsInByItselfAfterThePause) {
    const std::string account = SpendTheAccount();
    // Declared outside the actions so that the thread goes on after its action returns, and after
    // `account`, which the thread reads by reference, so that it is joined before that string is
    // destroyed.
    std::jthread guesser;
    const std::map<DuringThePause, std::function<void()>> actions = {
        {DuringThePause::NetworkCut,
         [&] {
             game->SetNetwork(false);
             game->Wait(5);
             game->SetNetwork(true);
         }},
        {DuringThePause::ServerRestart, [&] { server.Restart(); }},
        {DuringThePause::LeavingTheScene,
         [&] {
             game->LoadScene("GameScene_stage");
             game->Wait(4);
             game->LoadScene("MainScene");
             AwaitReady();
         }},
        // From another address, taking every turn that the server gives it.
        {DuringThePause::GuesserGoesOn,
         [&] {
             // The port is copied into the thread, while `account` is shared by reference. The
             // stop token is the one that jthread passes in, and it is checked between two
             // guesses.
             guesser = std::jthread([&, port = server.Port()](const std::stop_token& stop) {
                 RawClient connection(port, "127.77.0.1");
                 for (int guess = 0; !stop.stop_requested(); ++guess) {
                     const std::string answer = connection.Ask(fmt::format("login||{}|x{}|en|pc_web", account, guess));
                     // Rests for 10 ms after this answer instead of spinning; after any other
                     // answer it guesses again at once.
                     if (answer == "MSG|3") std::this_thread::sleep_for(std::chrono::milliseconds(10));
                 }
             });
         }},
    };
    // Nothing has no entry in the map, so find() gives end() and PlayUntil() receives an empty
    // function, which it skips.
    const auto action = actions.find(GetParam());

    Enter();
    EXPECT_EQ(Net_ST::I().LoginId(), "") << "refused, unjudged";
    // Starts only once the first refusal is certain. Earlier, part of the ration could have come
    // back before the game asked.
    RunThrottle();
    const double refused = Time::Unscaled();
    // After a cut, the client may log in again by itself, as after any reconnect. The game's clock runs far ahead of
    // the throttle's, so its limit is generous: what counts is how often it tries.
    const int notices = PlayUntil(IsLoggedIn, action == actions.end() ? std::function<void()>() : action->second, 600);
    const double waited = Time::Unscaled() - refused;
    // Assigning an empty jthread requests a stop and joins the old thread, so no guess competes
    // with the final check. For the other cases it does nothing.
    guesser = {};

    EXPECT_EQ(notices, 1) << "told once, in the player's language";
    EXPECT_EQ(Stored("LOGIN_UID"), account);
    // A cut may leave an attempt unanswered within its wait; it is answered after the reconnect.
    const std::vector<std::string> failures = errors.Take();
    EXPECT_THAT(failures, testing::Contains(HasSubstr("SERVER_MSG_SERVER_BUSY[login||")));
    EXPECT_THAT(failures, testing::Each(testing::AnyOf(HasSubstr("SERVER_MSG_SERVER_BUSY[login||"),
                                                       HasSubstr("Check_Login_2: SOCKET_TIMEOUT"))));
    // One failure for the first refusal and one more for each full pause. After 2.5 pauses the
    // bound is 3.5, so three failures pass and four do not.
    EXPECT_LE(static_cast<double>(failures.size()), 1 + waited / Net_ST::kBusyPauseSeconds)
        << "tried no faster than the pause";
    fmt::print("logged in {:.1f} s of game time after the first refusal, after {} failed attempts\n", waited,
               failures.size());

    ExpectLoggedIn();
}

std::string NameOf(const testing::TestParamInfo<DuringThePause>& info) {
    // Indexed by the enumerator's value, so the order must be that of DuringThePause. A new
    // enumerator without a name here makes at() throw.
    constexpr std::array kNames = {"Nothing", "NetworkCut", "ServerRestart", "LeavingTheScene", "GuesserGoesOn"};
    return kNames.at(static_cast<std::size_t>(info.param));
}

// A new enumerator also has to be listed here, or no test runs for it. The empty first argument
// leaves the tests without a prefix, and NameOf supplies the readable ending.
INSTANTIATE_TEST_SUITE_P(, BusyLogin,
                         testing::Values(DuringThePause::Nothing, DuringThePause::NetworkCut,
                                         DuringThePause::ServerRestart, DuringThePause::LeavingTheScene,
                                         DuringThePause::GuesserGoesOn),
                         NameOf);

TEST_F(BusyServer, ALoginRefusedAfterAReconnectIsTriedAgainAfterThePause) {
    Serve();
    Enter();
    ASSERT_TRUE(IsLoggedIn());
    game->SetNetwork(false);
    game->Wait(1);
    // Spends the ration while the game is offline. The throttle's clock stands still, so the
    // automatic login after the reconnect is bound to meet a refusal.
    Guess(Stored("LOGIN_UID"));
    game->SetNetwork(true);
    // The throttle may run only after this, or the automatic login could succeed and leave nothing
    // to try again.
    Await([] { return Net_ST::I().IsLoginOwed(); }, "the refusal of the automatic login");
    RunThrottle();

    const double refused = Time::Unscaled();
    EXPECT_EQ(PlayUntil(IsLoggedIn, {}, 600), 1) << "told once";
    EXPECT_GE(Time::Unscaled() - refused, Net_ST::kBusyPauseSeconds) << "and not tried again before the pause";
    ExpectLoggedIn();
}

TEST_F(MainOnline, ANewPlayerAtAGuessersAddressJoinsAndLogsIn) {
    Serve();
    // A guesser at the game's own address takes each of its turns the moment that it comes.
    std::jthread guesser([port = server.Port()](const std::stop_token& stop) {
        RawClient connection(port);
        // Runs until the jthread's destructor at the end of the test requests a stop and joins.
        // Each guess waits for its answer, so one is under way at a time.
        for (int guess = 0; !stop.stop_requested(); ++guess) {
            if (connection.Ask(fmt::format("login||nobody|{}|en|pc_web|ver_and:1", guess)) == "MSG|3") {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    });
    Enter();
    EXPECT_FALSE(Net_ST::I().LoginId().empty()) << "a guesser learns nothing from logging in to its own account";
    EXPECT_EQ(Net_ST::I().LoginId(), Stored("LOGIN_UID"));
}

/// A server with room for so many accounts, to a guest of a device without a social account.
class FullServer : public MainOnline {
protected:
    void ServeRoomFor(int accounts) {
        // Doubled braces are fmt's way of writing one brace: for 1 the patch reads {"bounds":
        // {"accounts": 1}}. It has to come before Serve().
        server.Patch("rules.json", fmt::format(R"({{"bounds": {{"accounts": {}}}}})", accounts));
        Serve();
        options.platform = device::Platform::Other;
    }

    std::string JoinAnew(std::string_view name) {
        // Joins from an address other than the game's own. On success the server answers with the
        // name itself, which the callers compare; anything else is a refusal.
        return RawClient(server.Port(), "127.0.0.9").Ask(fmt::format("jo||{}|1|||||0|pc|", name));
    }
};

TEST_F(FullServer, ANewcomerIsToldOnceInItsLanguageThatTheServerIsFullAndPlaysOn) {
    ServeRoomFor(1);
    ASSERT_EQ(JoinAnew("someone"), "someone");
    options.locale = "de_DE";
    LaunchAndAcceptTheTerms();
    Tap("MainBGUI.EnterToMain");
    AwaitPopup("ScriptPopupOk");
    EXPECT_TRUE(Look().Shows("Der Server ist voll, daher kann kein neues Konto angelegt werden."));
    game->Back();
    AwaitReady();
    // Gives a second notice time to appear, since the check below is that none does.
    game->Wait(5);
    EXPECT_THAT(Look().popups, testing::IsEmpty()) << "told once";
    // No account was made, so none may be saved, although the scene became ready for play.
    EXPECT_EQ(Stored("LOGIN_UID"), "");
    EXPECT_THAT(errors.Take(), testing::Contains(HasSubstr("SERVER_MSG_SERVER_FULL[jo||")));
}

TEST_F(FullServer, AGuestWhoseUnusedAccountGaveWayCarriesItsValuesOverToANewOne) {
    ServeRoomFor(2);
    std::string given;
    EarlierRun([&] {
        LaunchAndAcceptTheTerms();
        Tap("MainBGUI.EnterToMain");
        AwaitReady();
        given = Stored("LOGIN_UID");
        Player().AddStar(40);
        Await([] { return Stored("PRIVATE_UP_LIST").empty(); }, "the upload");
    });
    // A month and a half on, newcomers fill the server, and the guest's account, unused since, gives way.
    server.Restart("2027-02-20T12:00:00Z");
    // With room for two, "first" takes the place beside the guest's account. "second" then finds
    // both taken, and the guest's unused account is the one that goes.
    ASSERT_EQ(JoinAnew("first"), "first");
    ASSERT_EQ(JoinAnew("second"), "second");
    ASSERT_EQ(RunSql(server, fmt::format("SELECT count(*) FROM accounts WHERE name = '{}'", given)), "0");

    // As long again, and the guest comes back: the newcomers have not come back, so one of theirs gives way.
    server.Restart("2027-04-10T12:00:00Z");
    Enter();
    const std::string account = Stored("LOGIN_UID");
    EXPECT_NE(account, given);
    EXPECT_EQ(Net_ST::I().LoginId(), account);
    Await([] { return Stored("PRIVATE_UP_LIST").empty(); }, "the upload to the new account");
    // Joined by account name, because the newcomers' accounts share the same tables and must not
    // be mistaken for the guest's.
    EXPECT_EQ(RunSql(server, fmt::format("SELECT value FROM private_values JOIN accounts ON id = account "
                                         "WHERE accounts.name = '{}' AND private_values.name = 'gem'",
                                         account)),
              std::to_string(Net_ST::I().INVEN_GEM));
    EXPECT_GE(Net_ST::I().INVEN_GEM, 40);
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("SERVER_MSG_NOT_FOUND_ID[login||" + given)));
}

TEST_F(MainOnline, AttendanceOpensOnceADay) {
    server.Patch("values.json", R"({"corvex_json": {"view_attendance": true}})");
    Serve();
    const auto attend = [&] {
        Launch();
        Tap("MainBGUI.EnterToMain");
        AwaitPopup("ScriptPopupAttendance");
        // While the popup is open the scene must not yet accept touches.
        EXPECT_NE(Scene()->m_UI_SATATE, SceneMain::UI_STATE::READY_TOUCH);
        while (Look().HasPopup("ScriptPopupAttendance")) {
            game->Wait(2);
            game->Back();
            game->Wait(1);
            // FAIL() returns from this lambda only, which therefore must return nothing. The bound
            // keeps a popup that ignores Back() from hanging the test.
            if (Time::Unscaled() > 60) FAIL() << "the popup stays";
        }
        AwaitReady();
    };
    EarlierRun(attend);
    EarlierRun([&] { Enter(); });
    // The run before this one, on the same day, expects no popup. Moving the game's date on by one
    // day is what brings it back for the last run.
    options.now = options.now->AddDays(1);
    EarlierRun(attend);
}

TEST_F(MainOnline, TheNoticeAndOtherGamesOpenOnceARunAndEachWaitsForTheOneBefore) {
    // Switches on again what the fixture's constructor switched off, and so has to precede
    // Serve().
    server.Patch("values.json",
                 R"({"corvex_json": {"view_bigbanner": true, "view_moregame": true, "view_attendance": true}})");
    Serve();
    Launch();
    AwaitScene("MainScene");
    Tap("MainBGUI.EnterToMain");
    for (const char* popup : {"ScriptPopupBannerBig", "ScriptPopupExit", "ScriptPopupAttendance"}) {
        AwaitPopup(popup);
        // Exactly one popup may be open: a second one here would mean that it did not wait for
        // this one to be closed.
        EXPECT_EQ(Look().popups.size(), 1) << popup;
        game->Wait(2);
        EXPECT_NE(Scene()->m_UI_SATATE, SceneMain::UI_STATE::READY_TOUCH) << popup;
        while (Look().HasPopup(popup)) {
            game->Back();
            game->Wait(1);
            if (Time::Unscaled() > 120) FAIL() << popup << " stays";
        }
    }
    AwaitReady();

    // Back from a game: the sign-in runs again, but nothing opens, or the checks would wait for it.
    game->LoadScene("MainScene");
    AwaitReady();
    EXPECT_THAT(Look().popups, testing::IsEmpty());
}

TEST_F(MainOnline, AMissingSwitchIsNamedAndSkipped) {
    // The null leaves the game without a usable value for this switch. Entering must still
    // succeed, with one error that names the key.
    server.Patch("values.json", R"({"corvex_json": {"view_moregame": null}})");
    Serve();
    Enter();
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("view_moregame")));
}

TEST_F(MainOnline, TheEmailRewardIsFoundBehindOtherMailAndPaidOnce) {
    options.edition = "velloran";
    Serve();
    Enter();
    const int stars = Net_ST::I().INVEN_GEM;
    const int items = Player().itemCount_hpHalf;
    // Posted after Enter(), when the account exists. The reward mail lies between two others, so
    // looking only at the newest or the oldest mail would miss it.
    for (const char* title : {"m:Before", "mail_regist", "m:After"}) PostToEveryone(title);

    // Both entries expect the same totals: 500 stars and 3 items above the start. A second payment
    // would show as 1000 and 6.
    for (int entry = 0; entry < 2; ++entry) {
        game->LoadScene("MainScene");
        AwaitReady();
        Await([] { return Stored("mail_reg") == "true" && Stored("PRIVATE_UP_LIST").empty(); }, "the reward");
        // On the second entry the condition above already holds, so this wait is what gives a
        // repeated payment time to show.
        game->Wait(1);
        EXPECT_EQ(Net_ST::I().INVEN_GEM, stars + 500);
        EXPECT_EQ(Player().itemCount_hpHalf, items + 3);
    }
}

TEST_F(MainOnline, ChatOpensAfterAGoodNicknameAndAFlag) {
    Serve();
    RawClient(server.Port()).JoinAs("taken");
    Enter();
    Tap("SceneMain.Open_Chat");
    // "thirteenchars" has 13 characters and is refused, while "twelve_chars" with 12 is accepted
    // below, which pins the upper limit from both sides.
    for (const char* name : {"x", "thirteenchars", "two words", "taken"}) {
        Submit(name);
        EXPECT_EQ(STD::I().m_myNick, "") << name;
    }
    // Four names were refused but only one error was logged, so the other three were turned down
    // without this answer from the server.
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("ALREADY_USE_VAL")));
    Submit("twelve_chars");
    EXPECT_EQ(STD::I().m_myNick, "twelve_chars");

    AwaitPopup("ScriptPopupFlag");
    Tap("ScriptPopupFlag.ClickFlag");
    AwaitPopup("ScriptPopupChat");
}

TEST_F(MainOnline, ANicknameThatShowsLessThanItHoldsIsAskedForAgainAndMarksOfDirectionAreLeftOut) {
    Serve();
    Enter();
    Tap("SceneMain.Open_Chat");
    // Three zero-width spaces: the text is not empty, yet nothing of it can be seen.
    Submit("\u200B\u200B\u200B");
    EXPECT_TRUE(Look().Shows("That name is not allowed."));
    EXPECT_EQ(STD::I().m_myNick, "");

    Submit("\u200Fسارا\u200F");
    AwaitPopup("ScriptPopupFlag");
    EXPECT_EQ(STD::I().m_myNick, "سارا");
    Await([] { return Stored("PRIVATE_VALUE_nick") == "سارا"; }, "the name that the server stored");
}

TEST_F(MainOnline, AgreeingToLeaveOpensTheLastQuestion) {
    Serve();
    Enter();
    Choose("SceneMain.Show_LeaveAccount");
    AwaitPopup("ScriptPopupOk");
    Tap("Ok");
    AwaitPopup("ScriptPopupLeaveAccount");
}

TEST_F(MainOnline, FeedbackReachesTheOperatorsWholeAndIsAcknowledged) {
    Serve();
    Enter();
    Choose("SceneMain.Show_SandMail");
    // The bar also separates the fields of the game's messages, so the text must survive it, the
    // backquotes and the line break without being cut.
    Submit("slow | `loud`\nand red");
    AwaitPopup("ScriptPopupOk");
    EXPECT_EQ(TextOf("Title"), "Message sent");
    EXPECT_EQ(RunSql(server, "SELECT text FROM outgoing_mails"), "slow | `loud`\nand red");
}

TEST_F(MainOnline, TheVideoBoxPaysThirtyOnTopOfStarsThatWereNotUploadedYet) {
    Serve();
    Enter();
    Net_ST& net = Net_ST::I();
    net.Call_InvenMoney(nullptr);
    Await([&] { return net.INVEN_HEART2 == 3; }, "the boxes");
    net.SAVETEXT("PRIVATE_VALUE_gem", "500");
    // Marks the planted 500 as waiting for upload, so the device is ahead of the server when the
    // reward arrives.
    net.SAVETEXT("PRIVATE_UP_LIST", "gem");
    game->Step();

    Tap("SceneMain.Show_Gacha_Time");
    AwaitPopup("AdScreen");
    // Leaving the ad at once counts as failure and must cost no box: the count still has to fall
    // from 3 to 2 after the second try.
    game->Back();
    AwaitPopup("ScriptPopupOk");
    EXPECT_TRUE(Look().Shows("Failed"));
    game->Back();

    Tap("SceneMain.Show_Gacha_Time");
    game->Wait(4);
    if (Look().HasPopup("AdScreen")) game->Back();
    AwaitPopup("ScriptPopupOk");
    EXPECT_TRUE(Look().Shows("30 "));
    Await([&] { return net.INVEN_HEART2 == 2; }, "the reward");
    // 500 not yet uploaded plus the reward of 30. A balance taken from the server alone would lose
    // the 500.
    EXPECT_EQ(net.INVEN_GEM, 530);
}

TEST_F(MainOnline, TheDrawBoxHasAFinishedTitleAndAfterItsDrawSaysWhatAnotherTakes) {
    options.locale = "ko_KR";
    Serve();
    Boot();
    STD::I().SetMAINMENU_POLICY(true);
    Enter();
    const auto openBox = [&] {
        Tap("SceneMain.Show_Gacha_Per");
        AwaitPopup("ScriptPopupGacha");
    };
    // Looks the button up at every call, because each opening has its own popup. The popup must be
    // open when this is called.
    const auto drawIsGrey = [] {
        return PartOf<Sprite>(SceneObject::FindFirst<ScriptPopupGacha>()->Object(), "Draw")->IsGrey();
    };
    openBox();
    EXPECT_EQ(TextOf("PopupGacha/Body/Frame/Title"), "행운 상자");
    EXPECT_FALSE(drawIsGrey());
    Tap("Draw");
    AwaitNoPopup("ScriptPopupGacha");
    game->Wait(0.3);
    Tap("ScriptPopupGachaDetail.Button_Open");
    Await([&] { return Look().FindControl("Result/Ok"); }, "the prize");
    EXPECT_EQ(TextOf("Result/Title"), "행운 상자 뽑기 결과");
    Tap("Result/Ok");
    AwaitNoPopup("ScriptPopupGachaDetail");

    openBox();
    EXPECT_EQ(TextOf("Points"), "0 / 100");
    EXPECT_TRUE(drawIsGrey());
    // The grey button still answers a tap: it explains what a draw takes instead of drawing.
    Tap("Draw");
    AwaitPopup("ScriptPopupOk");
    EXPECT_TRUE(Look().Shows("뽑기에는 뽑기권 100장이 필요합니다."));
    ExpectEveryLabelFits();
    Tap("Ok");
    AwaitPopup("ScriptPopupGacha");
    // The refused draw must leave the points at 0 and not take them below it.
    EXPECT_EQ(STD::I().PLAYING_POINT(), 0);
}

}  // namespace
}  // namespace zq::test
