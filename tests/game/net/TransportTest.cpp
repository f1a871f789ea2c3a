/*
 * Drives the client's connection against a scripted peer that stands for the server: the test
 * sends bytes, frames or replies and hears what the client sends back. It covers framing, telling
 * pushes from replies, reconnecting and repeating requests, time limits, floods and logging. What
 * the client hands to its listener is collected by ear as "number:text". Rush moves time on, so
 * the steps before it decide which timers are running.
 */
#include "base/Random.h"
#include "net/ScriptedTest.h"
#include "support/HeapInUse.h"

namespace zq::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

using Transport = ScriptedTest;

TEST_F(Transport, JoinsSplitFramesPartsMergedOnesAndHandsOverOneAFrame) {
    Net().Regist_AlertForm(ear);
    // A zero byte ends a frame, hence the s suffix, without which the literal would stop at the
    // first one. The empty frame, "!" and "bye" bring the listener nothing. The last frame breaks
    // off inside the three bytes of 별, whose final \x84 comes with the next send. The lone \xFF
    // after it is not UTF-8 and becomes U+FFFD.
    SendBytes("ALERT|one\0\0!\0bye\0ALERT|two\0ALERT|\xEB\xB3"s, 1);
    EXPECT_THAT(ear.Take(), ElementsAre("102:one"));
    Rush(1);
    EXPECT_THAT(ear.Take(), ElementsAre("102:two"));
    SendBytes("\x84\0ALERT|\xFF\0"s, 2);
    EXPECT_THAT(ear.Take(), ElementsAre("102:별", "102:\uFFFD"));
}

TEST_F(Transport, TextThatAPlayerTypedNeitherForgesAPushNorSwallowsAReply) {
    Net().Chat_History(ear);
    Hear();
    // The first marker decides here, so the ALERT inside bob's chat stays text. The next line
    // starts with no known marker, and its last one, ALERT|c, is what counts. The third looks like
    // a reply, but its checksum is wrong: it yields the PVP_M push inside it and leaves the
    // request waiting. With a right checksum the same marker is part of the reply.
    Say("CHAT|bob|ALERT|free stars");
    Say("x|CHAT|a|ALERT|b|ALERT|c");
    Say("chat|1|PVP_M|wrong sum");
    EXPECT_EQ(Net().Get_State(), SOCKET_STATE::MSGWAITING);
    Reply("chat||history|PVP_M|End");
    EXPECT_THAT(ear.Take(), ElementsAre("73:bob|ALERT|free stars", "102:c", "78:wrong sum", "70:history|PVP_M|End"));
    EXPECT_THAT(ear.states, ElementsAre(MSG_TYPE::SOCKET_MSGWAITING, MSG_TYPE::SOCKET_MSGREADY));
}

TEST_F(Transport, AfterACutInMidReplyItLogsInAgainAndRepeatsTheRequest) {
    LogIn();
    Net().Call_PrivateValGet(ear, "gem");
    Hear();
    SendBytes("ge|12", 1);
    HangUp();
    Greet();
    EXPECT_EQ(Hear(), kAutomaticLogin);
    HangUp();
    Greet();
    EXPECT_EQ(Hear(), kAutomaticLogin);
    // This answer names bob and 99, yet the id stays "ann" and the balance ends at the 10 that the
    // repeated "ge" brings. The request goes out again only after the login is answered, not after
    // the greeting.
    Reply("login||bob||||Bob||99|99|0:0:0:0:0:0");
    EXPECT_EQ(Hear(), "ge||gem");
    Reply("ge||10");
    EXPECT_THAT(ear.Take(), ElementsAre("100:", "100:", "17:10"));
    EXPECT_EQ(Net().LoginId(), "ann");
    EXPECT_EQ(Net().INVEN_GEM, 10);
}

TEST_F(Transport, AReplyLeftFromAClosedConnectionIsDeliveredButDoesNotReadyTheNext) {
    Net().Random_nick(ear);
    Hear();
    // The reply is already sent when the link closes, so it is still unread when the next request
    // starts a new connection. It must reach its listener without marking that connection ready,
    // or "pvp||rooms" would go out before the greeting.
    SendBytes(wire::Frame(Sealed("rand||Zed")), 0);
    HangUp();
    Net().Pvp_rooms(ear);
    Rush(1);
    EXPECT_THAT(ear.Take(), ElementsAre("82:Zed"));
    EXPECT_EQ(Net().Get_State(), SOCKET_STATE::CONNECTING);
    Greet();
    EXPECT_EQ(Hear(), "pvp||rooms");
}

TEST_F(Transport, WithoutAValidGreetingItGivesUpAfterSevenSecondsForAMinute) {
    Rush(8);
    HangUp();
    Net().Connect();
    Answer();
    // This greeting is not accepted, so it does not stop the clock: the link stands at 6.8 seconds
    // and is gone at 7.2. After 59 more seconds no new attempt has come, and then Greet meets one.
    Say("CHUNK|65536");
    Rush(6.8);
    EXPECT_TRUE(Net().IsConnect());
    EXPECT_TRUE(NetSocket::IsAwaitingPeer());
    Rush(0.4);
    EXPECT_FALSE(Net().IsConnect());
    EXPECT_FALSE(NetSocket::IsAwaitingPeer());
    Rush(59);
    EXPECT_FALSE(peer.Accept());
    Greet();
}

TEST_F(Transport, AConnectionMadeInsideAnOfflineWindowServesWhenTheWindowEnds) {
    Rush(8);
    Net().SetDisConnect(0.5F);
    HangUp();
    Net().Pvp_rooms(ear);
    Answer();
    // The greeting is complete, but the window still holds: 29 seconds in, the client reports no
    // connection and has sent nothing. The request follows on the same line once the window ends.
    Say(fmt::format("CHUNK|{}", kKey));
    Rush(29);
    EXPECT_FALSE(Net().IsConnect());
    EXPECT_EQ(peer.line->Hear(), std::nullopt);
    EXPECT_EQ(Hear(), "pvp||rooms");
}

TEST_F(Transport, TheHeartbeatCountsIdleGameTimeOnly) {
    Time::SetScale(0);
    Rush(30);
    Time::SetScale(1);
    // The 30 seconds at scale 0 do not count; otherwise "me" would have been sent before these
    // 24.5 were over. The heartbeat awaits no answer, so the state stays ready.
    Rush(24.5);
    EXPECT_EQ(peer.line->Hear(), std::nullopt);
    EXPECT_EQ(Hear(), "me");
    EXPECT_EQ(Net().Get_State(), SOCKET_STATE::MSGREADY);

    // While a request is unanswered the line is not idle, and no heartbeat goes out even in 60
    // seconds.
    Net().Pvp_rooms(nullptr);
    Hear();
    Rush(60);
    EXPECT_EQ(peer.line->Hear(), std::nullopt);
}

TEST_F(Transport, ExitSaysGoodbyeAndForgetsTheLoginUntilItIsTakenUpAgain) {
    LogIn();
    Net().Exit();
    EXPECT_EQ(Hear(), "exit");
    EXPECT_FALSE(Net().IsLoggedIn());
    // Exit has dropped the login, so without this call the next greeting would not be followed by
    // an automatic one.
    Net().OFF_Set_Quick_Login();
    Greet();
    EXPECT_EQ(Hear(), kAutomaticLogin);
}

TEST_F(Transport, GarbageDoesNoLastingHarm) {
    // Nine beginnings against frames that alternate between bare and sealed: the empty one is bare
    // in frame 0 and sealed in frame 9. After 18 frames each beginning has been sent both ways.
    // The sealed ones pass the checksum and so reach the code that reads an "inven" reply.
    constexpr std::array kBeginnings{"", "MSG|", "MSG|99999999999|", "ERR|x", "CHUNK|", "CHUNK|7", "`", "|", "inven|"};
    constexpr int kFrames = 300;
    Random random(7);
    for (int frame = 0; frame < kFrames; ++frame) {
        Net().Call_InvenNow(ear);
        std::string text = kBeginnings.at(frame % kBeginnings.size());
        for (int length = random.Range(2, 40); length > 0; --length) text += "|`\\:a\xC3\xFF{"[random.Range(0, 8)];
        Say(frame % 2 == 0 ? text : Sealed("inven||now|" + text));
    }
    errors.Take();

    // Endless bytes without a frame's end are cut off.
    peer.line->SendBytes(std::string(5 << 20, 'x'));
    Stall([] { return Net().Get_State() == SOCKET_STATE::DISCONNECT; });
    Net().Pvp_rooms(ear);
    Greet();
    // Requests left over from the loop come first and are each answered with an error until the
    // new one arrives.
    for (std::string request; (request = Hear()) != "pvp||rooms";) Say("MSG|1");
    Reply("pvp||rooms");
    EXPECT_EQ(ear.Take().back(), "74:rooms");
}

TEST_F(Transport, AFloodOfFramesIsCutOffWithMemoryFlatAndTheGameReconnects) {
    constexpr std::size_t kMebibyte = 1 << 20;
    // At three bytes a frame this is 16,777,216 frames, so the 64 MiB allowed leave four bytes for
    // each. An inbox that kept them as separate strings without limit would go over.
    constexpr std::size_t kFlood = 48 * kMebibyte;
    constexpr std::size_t kMostGrowth = 64 * kMebibyte;
    std::string twoByteFrames;
    while (twoByteFrames.size() < kMebibyte) twoByteFrames += "ab\0"s;

    const std::size_t before = ResidentBytes();
    std::size_t most = before;
    std::size_t sent = 0;
    const auto isCutOffOrSwollen = [&] {
        for (std::size_t taken = 1; taken > 0 && sent < kFlood; sent += taken) {
            // Offer may take only part of the text. The remainder of sent by the text's length
            // continues at the exact byte, so frames stay whole across calls. Taking nothing ends
            // the loop and lets the game run.
            taken = peer.line->Offer(std::string_view(twoByteFrames).substr(sent % twoByteFrames.size()));
        }
        most = std::max(most, ResidentBytes());
        // Greeted, and then sent nothing but replies, it is ready until the link breaks and a new one is made.
        return Net().Get_State() != SOCKET_STATE::MSGREADY || most - before > kMostGrowth;
    };
    Await(isCutOffOrSwollen, "the link to break", 300);
    RecordProperty("growth_kib", std::to_string((most - before) / 1024));
    EXPECT_LT(most - before, kMostGrowth);
    EXPECT_LT(sent, kFlood);

    // What the flood left in the inbox is handed over before the next greeting, as after any break.
    Greet();
    Net().Pvp_rooms(ear);
    EXPECT_EQ(Hear(), "pvp||rooms");
    Reply("pvp||rooms");
    EXPECT_EQ(ear.Take().back(), "74:rooms");
    EXPECT_LT(ResidentBytes() - before, kMostGrowth);
    errors.Take();
}

TEST_F(Transport, NoLogLineHoldsACredential) {
    device::Phone::Current().isEditor = true;
    LogCapture lines(Log::Level::Info);
    Net().Call_Join(nullptr, "ann", "SECRET", "", "", "pc", "");
    Net().Call_Join_S(nullptr, "google", "SECRET", "pc", "");
    Net().Call_Login(nullptr, "ann", "SECRET", "pc_web");
    Net().Call_SocialLink(nullptr, "google", "SECRET", "SECRET", false);
    Net().Call_SocialLogin(nullptr, "google", "SECRET", "SECRET", "pc_web");
    Net().Call_LostPassLogin(nullptr, "ann", "SECRET", "pc_web");
    Net().Call_PrivateValSet(nullptr, "push_id", "SECRET");
    for (int request = 0; request < 7; ++request) {
        // The secret must really be sent; it is hidden in the log alone. Each answer frees the
        // line for the next of the seven requests.
        EXPECT_THAT(Hear(), testing::HasSubstr("SECRET"));
        Say("MSG|1");
    }
    // The masked login line has to be present, since an empty log would also hold no secret.
    EXPECT_THAT(lines.Take(), testing::AllOf(testing::Contains(testing::StartsWith("클라:login||ann|***|en")),
                                             testing::Each(testing::Not(testing::HasSubstr("SECRET")))));
}

}  // namespace
}  // namespace zq::test
