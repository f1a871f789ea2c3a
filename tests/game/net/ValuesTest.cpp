/*
 * Follows private values between the device and the server. OFF_Save stores them, lists them as
 * pending and uploads them with "se"; a load first uploads what is pending, then fetches with "ge"
 * and settles differences. Balance requests also try the pending upload first, because the
 * server's figure must be combined with stars earned offline. The tests play the server, so the
 * order of Hear and Reply is the order the client must keep. Pending() shows what is still
 * unconfirmed.
 */
#include "game/frame/STD.h"
#include "net/ScriptedTest.h"

namespace zq::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Values : public ScriptedTest {
protected:
    // The base must be set up before the login. The tests count on its balances of 10 stars and
    // 500 gold.
    void SetUp() override {
        ScriptedTest::SetUp();
        LogIn();
    }

    /// Leaves the values pending.
    static void SaveOffline(const PrivateValues& values) {
        // Inside the offline window a save ends at once without an upload. Closing the window
        // again lets callers go on with the same connection, without another greeting.
        Net().SetDisConnect(-1);
        EXPECT_FALSE(Begin(Net().OFF_Save(values)).IsRunning());
        Net().SetDisConnect(0);
    }
};

TEST_F(Values, AnUploadConfirmsOnlyWhatItCarriedAndWhatHasNotChangedSince) {
    const RoutineHandle first = Begin(Net().OFF_Save({{"gem", "1"}, {"item_1", "1"}}));
    EXPECT_EQ(Hear(), "se||gem|1|item_1|1");
    // gem changes from 1 to 2 while 1 is on its way. The answer therefore confirms item_1 alone;
    // gem stays pending, and flag was never sent.
    SaveOffline({{"gem", "2"}, {"flag", "de"}});
    Reply("se||ok");
    Finish(first);
    EXPECT_EQ(Pending(), "gem,flag");

    // With no new values this uploads what is pending. The last argument selects the "se_hush"
    // form.
    const RoutineHandle second = Begin(Net().OFF_Save({}, {}, true));
    EXPECT_EQ(Hear(), "se_hush||gem|2|flag|de");
    Reply("se_hush||ok");
    Finish(second);
    EXPECT_EQ(Pending(), "");
}

TEST_F(Values, AFetchOverwritesNeitherPendingValuesNorNewerOnes) {
    SaveOffline({{"stage_state", "mine"}});
    const RoutineHandle load = BeginLoad({{"stage_state", ""}, {"best_score", "0"}, {"nick", ""}, {"gold", "7"}});
    Hear();
    // A refused upload does not end the load; the fetch follows and the value stays pending.
    Say("MSG|10");
    EXPECT_EQ(Hear(), "ge||stage_state|best_score|nick|gold");
    EXPECT_THAT(errors.Take(), ElementsAre("네트워크 에러 OFF_Load 1 :SERVER_MSG_FAIL"));
    SaveOffline({{"best_score", "55"}});
    // As when another routine's upload is confirmed before this one looks for its reply.
    Net().SAVETEXT("PRIVATE_UP_LIST", "stage_state");
    Reply("ge||theirs|10|Bea|");
    Finish(load);
    // A balance that does not come as a number stays as the device has it.
    EXPECT_EQ(loaded, (PrivateValues{{"stage_state", "mine"}, {"best_score", "55"}, {"nick", "Bea"}, {"gold", "500"}}));
    EXPECT_EQ(Net().LOADTEXT("PRIVATE_VALUE_best_score"), "55");
    EXPECT_EQ(Net().LOADTEXT("PRIVATE_VALUE_nick"), "Bea");
    EXPECT_EQ(STD::I().m_myNick, "");
}

TEST_F(Values, ProgressThatAwaitsItsUploadMeetsTheServersOwnAndTheMergeGoesUp) {
    // Each side has a stage and a ball that the other lacks.
    SaveOffline({{"stage_state", R"({"clearStar":[3,0,3],"starMoney":6})"},
                 {"get_ball", R"({"BallSkinUnlock":[0,2]})"},
                 {"pvp_win", "4"}});
    const RoutineHandle load = BeginLoad({{"stage_state", ""}, {"get_ball", ""}, {"pvp_win", "0"}});
    Hear();
    Say("MSG|10");
    EXPECT_EQ(Hear(), "ge||stage_state|get_ball|pvp_win");
    // The lists merge place by place, the larger number winning: [3,0,3] with [3,3] gives [3,3,3],
    // and [0,2] with [1] gives [1,2]. starMoney stays the device's 6, and of 4 and 9 wins the 9 is
    // kept. The results are pending again so that the server receives them.
    Reply(R"(ge||{"clearStar":[3,3],"starMoney":3}|{"BallSkinUnlock":[1]}|9)");
    Finish(load);
    const PrivateValues merged{{"stage_state", R"({"clearStar":[3,3,3],"starMoney":6})"},
                               {"get_ball", R"({"BallSkinUnlock":[1,2]})"},
                               {"pvp_win", "9"}};
    EXPECT_EQ(loaded, merged);
    EXPECT_EQ(Pending(), "stage_state,get_ball,pvp_win");
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("OFF_Load 1")));

    // A load without keys uploads what is pending and ends there, with no "ge".
    const RoutineHandle upload = BeginLoad({});
    EXPECT_EQ(Hear(),
              fmt::format("se||stage_state|{}|get_ball|{}|pvp_win|9", merged.At("stage_state"), merged.At("get_ball")));
    Reply("se||ok");
    Finish(upload);
    EXPECT_EQ(Pending(), "");
}

TEST_F(Values, StageMoneySpentOnTheDeviceIsNotGivenBackByTheServersOlderRecord) {
    const std::string spent = R"({"clearStar":[3,3],"starMoney":0})";
    SaveOffline({{"stage_state", spent}});
    const RoutineHandle load = BeginLoad({{"stage_state", ""}});
    Hear();
    Say("MSG|10");
    EXPECT_EQ(Hear(), "ge||stage_state");
    // Taking the larger starMoney, 6 against 0, would hand back money already spent. The device's
    // record equals the merge and stays pending.
    Reply(R"(ge||{"clearStar":[3,3],"starMoney":6})");
    Finish(load);
    EXPECT_EQ(loaded, (PrivateValues{{"stage_state", spent}}));
    EXPECT_EQ(Net().LOADTEXT("PRIVATE_VALUE_stage_state"), spent);
    EXPECT_EQ(Pending(), "stage_state");
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("OFF_Load 1")));
}

TEST_F(Values, ASilentServerLeavesTheDevicesValuesAfterFourSeconds) {
    // heart has a stored text, which wins over the default "0"; nick has none and takes its
    // default "Bea".
    Net().SAVETEXT("PRIVATE_VALUE_heart", "5:300:10");
    Net().INVEN_GEM = 0;
    const RoutineHandle load = BeginLoad({{"gem", "0"}, {"nick", "Bea"}, {"heart", "0"}, {"heart2", "2:x:9"}});
    Rush(4.05);
    EXPECT_TRUE(load.IsRunning());
    Rush(0.1);
    EXPECT_EQ(loaded.At("gem"), "10") << "the login's balance has reached the device";
    EXPECT_EQ(Net().INVEN_GEM, 10);
    EXPECT_EQ(STD::I().m_myNick, "Bea");
    EXPECT_EQ(Net().INVEN_HEART_MAX, 10);
    EXPECT_EQ(Net().INVEN_HEART_SEC(), 301);
    // From "2:x:9" the count 2 is used, but the 9 behind the unreadable part is not.
    EXPECT_EQ(Net().INVEN_HEART2, 2);
    EXPECT_EQ(Net().INVEN_HEART2_MAX, 3);
}

TEST_F(Values, StarsThatAwaitTheirUploadOutrankTheServersOlderNumber) {
    SaveOffline({{"gem", "120"}});
    LogIn();
    EXPECT_EQ(Net().INVEN_GEM, 120);

    Net().Call_InvenMoney(ear);
    EXPECT_EQ(Hear(), "se||gem|120");
    // The upload gets no answer in time, so the balance request goes out without it. In the reply
    // gold is taken as 600, while the pending 120 stars outrank the 10.
    Rush(4.2);
    Say("MSG|10");
    EXPECT_EQ(Hear(), "inven||money");
    Reply("inven||money|10|600|5:0:5:3:0:3");
    EXPECT_THAT(ear.Take(), ElementsAre("34:ok"));
    EXPECT_EQ(Net().INVEN_GEM, 120);
    EXPECT_EQ(Net().INVEN_GOLD, 600);
    EXPECT_EQ(Net().LOADTEXT("PRIVATE_VALUE_gold"), "600");
    EXPECT_EQ(Pending(), "gem");
}

TEST_F(Values, StarsEarnedOfflineAreAddedToWhatAMailClaimBroughtAndNeverUploadedOverIt) {
    // The server had 10, so 110 of the 120 were earned offline. Uploading 120 after the claim
    // would wipe out the mail's stars. The client asks for the new balance instead and adds: 60 +
    // 110 = 170.
    SaveOffline({{"gem", "120"}});
    Net().Call_MailGet(ear, "7");
    EXPECT_EQ(Hear(), "se||gem|120");
    Say("MSG|10");
    EXPECT_EQ(Hear(), "m_g||7");
    Reply("m_g||2027-01-04-12-00|0|Admin|Gift|For you|gem:50");
    EXPECT_EQ(Hear(), "inven||money") << "the stars that the mail brought are not yet known";
    Reply("inven||money|60|500|5:0:5:3:0:3");
    EXPECT_EQ(Net().INVEN_GEM, 170);
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("OFF_Load 1")));

    const RoutineHandle load = BeginLoad({});
    EXPECT_EQ(Hear(), "se||gem|170");
    Reply("se||ok");
    Finish(load);
    EXPECT_EQ(Pending(), "");
}

TEST_F(Values, APurchaseIsTakenFromTheStarsThatAwaitTheirUpload) {
    SaveOffline({{"gem", "30"}});
    Net().Call_InvenBuy(ear, "4:1");
    EXPECT_EQ(Hear(), "se||gem|30");
    Say("MSG|10");
    // The purchase goes out although the upload was refused. Afterwards the pending 30 must become
    // 22, or the next upload would undo the payment.
    EXPECT_EQ(Hear(), "inven||buy|4:1");
    Reply(R"(inven||buy|ok|2|500|5:0:5:3:0:3|{"max":20,"item_list":[{"id":4,"count":1}]})");
    EXPECT_THAT(ear.Take(), ElementsAre("35:ok"));
    EXPECT_EQ(Net().INVEN_GEM, 22) << "10 from the server, 8 of them paid, and 20 earned offline";
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("OFF_Load 1")));

    // A restart reads the balance from the device, and the next upload carries it.
    Net().INVEN_GEM = 0;
    const RoutineHandle load = BeginLoad({});
    EXPECT_EQ(Hear(), "se||gem|22");
    Reply("se||ok");
    Finish(load);
    EXPECT_EQ(Net().LOADTEXT("PRIVATE_VALUE_gem"), "22");
}

TEST_F(Values, AnUploadWhoseAnswerCameTooLateIsNotCountedTwice) {
    SaveOffline({{"gem", "40"}});
    Net().Call_InvenMoney(ear);
    EXPECT_EQ(Hear(), "se||gem|40");
    // After 4.2 seconds the client has stopped waiting, but the late "ok" still belongs to the
    // upload of 40. Counting 40 - 10 = 30 as unsent would turn the reported 40 into 70.
    Rush(4.2);
    Reply("se||ok");
    EXPECT_EQ(Hear(), "inven||money");
    Reply("inven||money|40|500|5:0:5:3:0:3");
    EXPECT_EQ(Net().INVEN_GEM, 40);
    EXPECT_EQ(Pending(), "");
}

TEST_F(Values, AnUploadWhoseAnswerWasLostIsToldByTheServersNextFigureBeforeAnyClaim) {
    SaveOffline({{"gem", "40"}});
    const RoutineHandle load = BeginLoad({});
    EXPECT_EQ(Hear(), "se||gem|40");
    HangUp();  // after the server took it
    Net().Connect();
    Greet();
    EXPECT_EQ(Hear(), kAutomaticLogin);
    Reply("login||ann||||Ann||40|500|5:0:5:3:0:3|||0");
    EXPECT_EQ(Hear(), "se||gem|40");
    Say("MSG|10");
    Finish(load);

    Net().Call_MailRead(ear, "7");
    EXPECT_EQ(Hear(), "se||gem|40");
    Say("MSG|10");
    // It is unknown whether the lost upload arrived, so the balance is asked for before the claim.
    // The 40 equals what was sent, which proves that nothing is left to add. The 90 after the
    // claim then stands; with the old base of 10 it would become 120. Asked only afterwards, the
    // figure could not tell the two cases apart.
    EXPECT_EQ(Hear(), "inven||money");
    Reply("inven||money|40|500|5:0:5:3:0:3");
    EXPECT_EQ(Hear(), "m_r||7");
    Reply("m_r||ok");
    EXPECT_EQ(Hear(), "inven||money");
    Reply("inven||money|90|500|5:0:5:3:0:3");
    EXPECT_EQ(Net().INVEN_GEM, 90);
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("OFF_Load 1"), HasSubstr("OFF_Load 1")));
}

TEST_F(Values, AnUploadStaysUnconfirmedWhileALaterOneOfTheSameKeyIsOnItsWay) {
    const RoutineHandle first = Begin(Net().OFF_Save({{"gem", "100"}}));
    EXPECT_EQ(Hear(), "se||gem|100");
    const RoutineHandle second = Begin(Net().OFF_Save({{"gem", "105"}}));
    SaveOffline({{"gem", "100"}});
    // This confirms 100, which is also what the device holds now. But 105 is on its way and will
    // overwrite it on the server, so gem must stay pending and be sent once more.
    Reply("se||ok");
    EXPECT_EQ(Hear(), "se||gem|105");
    Reply("se||ok");
    Finish(first);
    Finish(second);
    EXPECT_EQ(Pending(), "gem") << "the server holds 105";

    Net().Call_InvenMoney(ear);
    EXPECT_EQ(Hear(), "se||gem|100");
    Reply("se||ok");
    EXPECT_EQ(Hear(), "inven||money");
    Reply("inven||money|100|500|5:0:5:3:0:3");
    EXPECT_EQ(Net().INVEN_GEM, 100);
    EXPECT_EQ(Pending(), "");
}

TEST_F(Values, NonsenseWithARightChecksumChangesNothingStored) {
    // In turn: a balance that is no number, five heart parts instead of six, cut-off JSON, and two
    // replies with missing fields. A reply takes effect whole or not at all: the readable 70 and
    // 600 must not be kept when a later part fails. The reply is read by its own name, whatever
    // was asked.
    for (const char* reply : {"inven||money|x|600|5:0:5:3:0:3", "inven||money|70|600|5:0:5:3:0",
                              "inven||now|70|600|5:0:5:3:0:3|{\"max\":", "inven||buy|ok|70", "inven||sell|ok|70|600"}) {
        Net().Call_InvenMoney(nullptr);
        Hear();
        Reply(reply);
        EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("inven"))) << reply;
        EXPECT_EQ(Net().INVEN_GEM, 10) << reply;
        EXPECT_EQ(Net().INVEN_GOLD, 500) << reply;
        EXPECT_EQ(Net().INVEN_HEART_MAX, 5) << reply;
    }
    EXPECT_EQ(Net().LOADTEXT("PRIVATE_VALUE_gem"), "10");

    SaveOffline({{"stage_state", "mine"}});
    const RoutineHandle load = BeginLoad({{"stage_state", ""}, {"gem", "0"}});
    EXPECT_EQ(Hear(), "se||stage_state|mine");
    // An answer without "ok" confirms nothing, and a "ge" answer with too few values leaves those
    // of the device.
    Reply("se||");
    EXPECT_EQ(Hear(), "ge||stage_state|gem");
    Reply("ge||");
    Finish(load);
    EXPECT_EQ(loaded, (PrivateValues{{"stage_state", "mine"}, {"gem", "10"}}));
    EXPECT_EQ(Net().LOADTEXT("PRIVATE_VALUE_stage_state"), "mine");
    EXPECT_EQ(Pending(), "stage_state");
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("se"), HasSubstr("ge")));
}

TEST_F(Values, AHeartThatIsDueAsksForTheBalancesOnce) {
    // The second heart is reported with 0 seconds left. After 1.6 seconds it reads 0 but is not
    // due yet, so that reading sends nothing.
    MSG_paser report("1|2|3:120:5:1:0:3");
    Net().Inven_DataUpdate(report);
    EXPECT_EQ(Net().INVEN_HEART_SEC(), 122);
    Rush(1.6);
    EXPECT_EQ(Net().INVEN_HEART2_SEC(), 0);
    Rush(0.5);
    EXPECT_EQ(peer.line->Hear(), std::nullopt);

    // Reading the seconds is what triggers the request, and none was sent in the half second
    // before. Two readings in a row must ask once. After a damaged reply further readings stay
    // silent until a good report arrives.
    EXPECT_EQ(Net().INVEN_HEART2_SEC() + Net().INVEN_HEART2_SEC(), 0);
    EXPECT_EQ(Hear(), "inven||money");
    Reply("inven||money|1|2|3:100:5:2:60");
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("Inven_DataUpdate")));
    EXPECT_EQ(Net().INVEN_HEART2_SEC(), 0) << "a damaged report sets no heart, and the client asks no more";
    EXPECT_EQ(peer.line->Hear(), std::nullopt);
    Net().Call_InvenMoney(nullptr);
    Hear();
    Reply("inven||money|1|2|3:100:5:2:60:3");
    EXPECT_EQ(Net().INVEN_HEART2_SEC(), 62);
    EXPECT_EQ(Net().Get_State(), SOCKET_STATE::MSGREADY);
}

TEST_F(Values, ThePriceTableIsKeptByVersionAndABadOneReachesNobody) {
    const auto exchange = [&](std::string_view request, std::string_view reply) {
        Net().Call_InvenDB(ear);
        EXPECT_EQ(Hear(), request);
        Reply(reply);
    };
    // The request names the version the client holds, none at first. An empty table with the same
    // version means no change, and the stored copy is read again after the reset.
    exchange("inven||db|", R"(inven||db|[{"uid":9,"is_buy":true,"buy_gem":4},{"uid":2}]|v1)");
    Net().DIC_JSON_PRICE_DB.reset();
    exchange("inven||db|v1", "inven||db||v1");
    // The repeated uid makes this table unreadable: the listener gets no third "ok", and v1 with
    // its price of 4 stays.
    exchange("inven||db|v1", R"(inven||db|[{"uid":1},{"uid":1}]|v2)");
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("inven")));
    EXPECT_THAT(ear.Take(), ElementsAre("32:ok", "32:ok"));
    EXPECT_EQ(Net().DIC_JSON_PRICE_DB.value().begin()->second.buy_gem, 4);
    // The table that could not be read was not kept.
    exchange("inven||db|v1", "inven||db||v1");
}

TEST(JsonMinify, RemovesWhiteSpaceOutsideStringsOnly) {
    // The escaped quote must not end the string, and the escaped backslash must not hide the quote
    // that does.
    EXPECT_EQ(Net_ST::Json_minify("{ \"a \\\" b\" :\n\t[1, \"\\\\\" , 2] }"), R"({"a \" b":[1,"\\",2]})");
}

}  // namespace
}  // namespace zq::test
