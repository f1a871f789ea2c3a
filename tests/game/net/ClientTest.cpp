/*
 * Drives the game's network client against a scripted peer and checks both sides of the talk: the
 * text of the requests, and the events, waits and errors that the answers lead to. A test makes a
 * call, hears the request at the peer, answers it, and then looks at what the sender collected or
 * what a waiting routine was given. Events are written as a number, a colon and the text, so
 * "1020:why" is event 1020 with the text "why". Time moves on by Rush, which brings pauses and
 * timeouts to their end.
 */
#include "base/Text.h"
#include "game/net/NetworkObject.h"
#include "game/net/reports/TrackingDataReport.h"
#include "net/ScriptedTest.h"

namespace zq::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using ERR_TYPE = QueueObj::ERR_TYPE;

class Client : public ScriptedTest {
protected:
    /// A logged-in client reconnects with a request queued, and its automatic login is answered so.
    void AnswerTheAutomaticLogin(std::string_view answer) {
        LogIn();
        HangUp();
        // The line is already down, so this request has to queue. The login heard next therefore
        // shows that it goes out ahead of older requests.
        Net().Pvp_rooms(nullptr);
        Greet();
        EXPECT_EQ(Hear(), kAutomaticLogin);
        Say(answer);
    }
};

TEST_F(Client, RequestsWithUnusualFieldsAreWrittenAsTheServerReadsThem) {
    const auto expect = [&](const std::string& pattern) {
        // The bars are escaped because a regex would read them as alternatives; digit classes in a
        // pattern keep their meaning. The answer ends the request, so that the next one can be
        // heard.
        EXPECT_THAT(Hear(), testing::MatchesRegex(Replace(pattern, "|", "\\|")));
        Say("MSG|1");
    };
    Net().Call_Notice_2(nullptr);
    expect("pv||notice2||en");
    Net().Call_Join(nullptr, "id", "pw", "q", "a", "pc", "ref");
    expect("jo||id|pw|||q|a|6393466080[0-9]{4}|pc|ref");
    Net().Call_SocialLogin(nullptr, "fb", "7", "", "pc_web");
    expect("login_s||fb|7||en|pc_web|ver_and:[0-9]+");
    Net().Call_SocialLink(nullptr, "fb", "7", "1.ab", true);
    expect("li||fb|7|1.ab|del");
    Net().Call_RankMy(nullptr, "week", 0, 10);
    expect("rank_my||week|0|10");
    Net().Pvp_in(nullptr, "arena", "flag");
    expect("pvp||in|arena|flag");
    // An empty last argument is not the same as none: it adds a colon, "arena:" instead of
    // "arena".
    Net().Pvp_in(nullptr, "arena", "flag", "");
    expect("pvp||in|arena:|flag");
    Net().Pvp_end(nullptr, PVP_RESULT::cancel, "");
    expect("pvp||end|cancel|");
    // A field that contains a bar is wrapped in backquotes so that it stays one field. The list of
    // mails below goes out bare, as "1|2".
    Net().Call_MailAdmin(nullptr, "a|b", "c", "bug");
    expect("m_s_admin||bug|`a|b`|c");
    Net().Call_MailRead(nullptr, "1|2");
    expect("m_r||1|2");
    // No call here asks for this; the client sends it by itself after the mail request.
    expect("inven||money");
    TrackingDataReport::Report().LogAdd("공", -1);
    expect("log_add||공|-1");
}

TEST_F(Client, AnErrorIsDeliveredTwiceAnswersOneWaitAndReconnectsWithTheStoredLogin) {
    LogIn();
    Net().Call_Logout(nullptr);
    Hear();
    Reply("logout||ok");

    Net().Call_PrivateValGet(ear, "gem");
    Hear();
    Say("ERR|11");
    // Code 11 arrives first as 1000 + 11 and then as the general error -1. The two events leave
    // just one result for a wait, so the second wait below finds nothing and keeps running.
    EXPECT_THAT(ear.Take(), ElementsAre("1011:", "-1:"));
    Finish(BeginWait(ear));
    EXPECT_EQ(waited.IsError, ERR_TYPE::ERR);
    EXPECT_EQ(waited.m_netType, MSG_TYPE::CONNECT_BREAK);
    EXPECT_TRUE(BeginWait(ear).IsRunning());

    Greet();
    // The logout at the start has not removed the stored login, which is sent again on the new
    // connection.
    EXPECT_EQ(Hear(), kAutomaticLogin);
}

TEST_F(Client, ARefusedAutomaticLoginIsNotRepeated) {
    AnswerTheAutomaticLogin("ERR|11");
    Greet();
    // The queued request comes first, so no login went out before it, although the stored login is
    // still there.
    EXPECT_EQ(Hear(), "pvp||rooms");
    EXPECT_NE(Net().LOADTEXT("Q_LOGIN_MSG"), "");
}

TEST_F(Client, AnAutomaticLoginThatCannotBeJudgedNowGoesOutAgainAfterThePauseAheadOfAll) {
    AnswerTheAutomaticLogin("MSG|3");
    EXPECT_TRUE(Net().TakeBusyNotice());

    // Nothing goes out in the pause, which would only be refused for the want of a login; nor after a reconnect.
    HangUp();
    Greet();
    Rush(Net_ST::kBusyPauseSeconds - 1);
    // This asks the line directly, which returns at once with nothing if no frame has come. One
    // more second completes the pause and releases the login.
    EXPECT_FALSE(peer.line->Hear().has_value());
    Rush(1);
    EXPECT_EQ(Hear(), kAutomaticLogin);
    Say("MSG|3");
    EXPECT_FALSE(Net().TakeBusyNotice()) << "one notice for a run of refusals";

    Rush(Net_ST::kBusyPauseSeconds);
    EXPECT_EQ(Hear(), kAutomaticLogin);
    Reply("login||ann||||Ann||10|500|5:0:5:3:0:3|||0");
    EXPECT_EQ(Hear(), "pvp||rooms");
    EXPECT_FALSE(Net().IsLoginOwed());
}

TEST_F(Client, OnlyALoginRefusedAsBusyPausesTheLoginsAndAVerdictOnAnyEndsThePause) {
    // The same code 3 on a request that is not a login leaves no login owed.
    Net().Random_nick(ear);
    Hear();
    Say("MSG|3");
    EXPECT_FALSE(Net().IsLoginOwed());

    Net().Call_SocialLogin(ear, "google", "id", "token", "pc_web");
    Hear();
    Say("MSG|3");
    EXPECT_TRUE(Net().IsLoginPaused());
    Rush(Net_ST::kBusyPauseSeconds);
    EXPECT_FALSE(Net().IsLoginPaused());
    // The end of the pause does not settle the debt: a login stays owed until the server gives a
    // verdict, here code 18 on another login.
    EXPECT_TRUE(Net().IsLoginOwed());

    Net().Call_Login(ear, "ann", "9", "pc_web");
    EXPECT_TRUE(Net().IsLoginQueued());
    Hear();
    Say("MSG|18");
    EXPECT_FALSE(Net().IsLoginOwed());
    EXPECT_FALSE(Net().TakeBusyNotice()) << "the player is not told of a refusal that a verdict has overtaken";
    EXPECT_THAT(ear.Take(), ElementsAre("1003:", "1003:", "1018:"));
}

TEST_F(Client, RefusalsAndDamagedRepliesLeaveTheConnectionAlone) {
    const auto answer = [&](const std::string& reply) {
        Net().Random_nick(ear);
        Hear();
        Say(reply);
        return ear.Take();
    };
    EXPECT_THAT(answer("MSG|20|why"), ElementsAre("1020:why"));
    Finish(BeginWait(ear));
    EXPECT_EQ(waited.IsError, ERR_TYPE::MSG);
    // A filled second field marks a failure: the text is delivered as event 1000 and again as -2,
    // not as the plain event 82 that the good reply below gives.
    EXPECT_THAT(answer("rand|1|Zed"), ElementsAre("1000:Zed", "-2:Zed"));
    EXPECT_THAT(answer("MSG|many"), IsEmpty());
    EXPECT_THAT(answer(Sealed("ge||1")), IsEmpty());
    Reply("rand||unasked");
    EXPECT_THAT(errors.Take(),
                ElementsAre(HasSubstr("발신:rand\r\n수신:ge"), HasSubstr("남아있지"), HasSubstr("수신:rand")));
    EXPECT_THAT(answer(Sealed("rand||Zed")), ElementsAre("82:Zed"));
    // No new caller is waiting, so the client has kept its first connection through all of these
    // replies.
    EXPECT_FALSE(peer.Accept());
}

TEST_F(Client, ADuplicateLoginAlertsLogsOutAndLeavesTheWaiterToTimeOut) {
    LogIn();
    Ear alerts;
    Net().Regist_AlertForm(alerts);
    Net().Random_nick(ear);
    Hear();
    Say("MSG|4");
    // The alert receiver gets the whole message, and the sender that asked gets nothing. Its wait
    // can thus only end by the timeout, which falls between 5.05 and 5.15 seconds.
    EXPECT_THAT(alerts.Take(), ElementsAre("1004:MSG|4"));
    EXPECT_THAT(ear.Take(), IsEmpty());
    EXPECT_EQ(Hear(), "logout||");
    EXPECT_FALSE(Net().IsLoggedIn());

    const RoutineHandle wait = BeginWait(ear);
    Rush(5.05);
    EXPECT_TRUE(wait.IsRunning());
    Rush(0.1);
    EXPECT_EQ(waited.m_netType, MSG_TYPE::SOCKET_TIMEOUT);
    EXPECT_TRUE(waited.Failed());
}

TEST_F(Client, AnErrorForADuplicateLoginLogsOutAndKeepsTheConnection) {
    LogIn();
    Net().Random_nick(ear);
    Hear();
    Say("ERR|4");
    EXPECT_THAT(ear.Take(), ElementsAre("1004:", "-1:"));
    EXPECT_EQ(Hear(), "logout||");
    EXPECT_FALSE(Net().IsLoggedIn());
    Reply("logout||ok");
    // Unlike code 11, which leads to a new connection, this error ends only the login.
    EXPECT_FALSE(peer.Accept());
    EXPECT_EQ(Net().Get_State(), SOCKET_STATE::MSGREADY);
}

TEST_F(Client, OnlyTheTenNewestRepliesWaitForTheirRoutine) {
    // All eleven exist before the first call, so none moves while the client refers to it. The
    // eleventh reply pushes out that of sender 0, and sender 1 has the oldest one left.
    std::vector<ScriptNet> senders(11);
    for (ScriptNet& sender : senders) {
        Net().Random_nick(sender);
        Reply(Hear());
    }
    Finish(BeginWait(senders.at(1)));
    EXPECT_FALSE(waited.Failed());
    const RoutineHandle oldest = BeginWait(senders.at(0));
    Rush(5.15);
    EXPECT_FALSE(oldest.IsRunning());
    EXPECT_EQ(waited.m_netType, MSG_TYPE::SOCKET_TIMEOUT);
}

TEST_F(Client, ALastSenderThatFailsOnAPushIsForgotten) {
    struct Failing : Ear {
        void Event(MSG_TYPE type, MSG_paser& reply) override {
            Ear::Event(type, reply);
            // The event is recorded before the throw, so the first push is seen. The second push
            // and the hang-up must then no longer reach this receiver.
            throw std::runtime_error("broken screen");
        }
    } failing;
    Net().Connect(false, failing);
    Say("PVP_M|1");
    Say("ALERT|2");
    EXPECT_THAT(failing.Take(), ElementsAre("78:1"));
    HangUp();
    Rush(0.1);
    EXPECT_THAT(failing.states, IsEmpty());
}

TEST_F(Client, AReplyToADeadSenderReachesNeitherItNorItsSuccessorAtTheSameAddress) {
    std::optional<Ear> sender(std::in_place);
    Net().Random_nick(*sender);
    const RoutineHandle doomed = BeginWait(*sender);
    Hear();
    doomed.Stop();
    Ear copy = *sender;
    // The new object is built in the storage of the old one, so an address alone could not tell
    // them apart. The copy taken before has no claim to the reply either.
    sender.emplace();
    Reply("rand||Zed");
    EXPECT_THAT(sender->heard, IsEmpty());
    EXPECT_THAT(copy.heard, IsEmpty());
    EXPECT_TRUE(BeginWait(*sender).IsRunning());
}

TEST_F(Client, PushesGoToTheirReceiversWhileTheyLiveAndOtherwiseToTheLastSender) {
    std::optional<Ear> popup(std::in_place);
    std::optional<Ear> ticker(std::in_place);
    Net().Connect(false, ear);
    Net().Regist_AlertForm_CHAT(*popup);
    Net().Regist_AlertWidget_CHAT(*ticker);
    Say("CHAT|1");
    EXPECT_THAT(popup->heard, ElementsAre("73:1"));
    popup.reset();
    Say("CHAT|2");
    // Both receivers got the first push, and the ticker goes on alone once the popup is gone. With
    // neither left, pushes fall to the one that connected.
    EXPECT_THAT(ticker->heard, ElementsAre("73:1", "73:2"));
    ticker.reset();
    Say("CHAT|3");
    Say("PVP_M|4");
    EXPECT_THAT(ear.heard, ElementsAre("73:3", "78:4"));
}

TEST_F(Client, NoticesAndPublicValuesAreAnsweredFromTheDeviceWhileTheSocketIsDown) {
    // The second reply has an empty text, and the sender is given the stored one again, hence two
    // equal events.
    for (const char* reply : {"pv||`Hello|you`|v1", "pv|||v2"}) {
        Net().Call_Notice_1(ear);
        Hear();
        Reply(reply);
    }
    Net().Call_PublicValue(ear, "shop_ballprice");
    Hear();
    Reply("ge_pu||shop_ballprice|300");
    EXPECT_THAT(ear.Take(), ElementsAre("6:Hello|you", "6:Hello|you", "8:shop_ballprice|300"));

    HangUp();
    Net().Call_Notice_1(ear);
    Net().Call_Notice_2(ear);
    Net().Call_PublicValue(ear, "shop_ballprice");
    // The second notice was never fetched, so its text is a single space. All three answers are
    // there without any step of time.
    EXPECT_THAT(ear.Take(), ElementsAre("6:Hello|you", "7: ", "8:shop_ballprice|300"));
    EXPECT_FALSE(peer.Accept());
}

TEST_F(Client, SerialCallsRunOneAfterTheOtherEachWithItsOwnReply) {
    std::vector<std::string> results;
    for (const char* name : {"a", "b", "c"}) {
        G::Net().Start(G::Net().ProcessCall(
            [name](NetEventReceiver& sender) { Net().Call_PrivateValGet(sender, name); },
            [&results, name](QueueObj& reply) { results.push_back(name + reply.m_msg_receive.NextToken()); }));
    }
    for (std::size_t call = 0; call < 3; ++call) {
        const std::string request = Hear();
        // A request is heard only once every earlier call has handled its reply. The peer echoes
        // each request, so a call that got another's reply would give "ab" instead of "aa".
        EXPECT_EQ(results.size(), call);
        Reply(request);
    }
    Rush(0.2);
    EXPECT_THAT(results, testing::UnorderedElementsAre("aa", "bb", "cc"));
}

}  // namespace
}  // namespace zq::test
