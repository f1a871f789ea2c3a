/*
 * Drives a live server over raw sockets with malformed, oversized, silent, unread and random
 * traffic, restarts it in the middle of a burst of writes, and starts it on bad content. The
 * fixture has started the server before a Robustness case begins; a case that needs other rules
 * calls Reconfigure, which restarts it, so clients are opened only after that. The StartUp cases
 * build servers of their own, since there Start itself has to fail.
 */
#include <filesystem>

#include <netinet/in.h>
#include <unistd.h>

#include "ServerTest.h"
#include "base/Random.h"

namespace zq::test {
namespace {

using Robustness = ServerTest;
using testing::ThrowsMessage;

TEST_F(Robustness, BadFramesGetOneRefusalEachAndTheConnectionLivesOn) {
    RawClient& ann = Join("ann");
    ExpectAnswers(ann, {{"se||flag|\xff\xfe", "MSG|12"},
                        {"nonsense", "MSG|12"},
                        {"ad||gem", "MSG|12"},
                        {"m_l||0|many", "MSG|12"},
                        {"rand||", "MSG|1"},
                        {"inven||add|101:5", "MSG|1"},
                        {"se||big|" + std::string(60'000, 'x'), "ok"}});
    // The stored value has 60,000 bytes and is named 10,001 times, so a request of about 40 KB
    // would ask for a reply of some 600 MB. It has to be refused as a whole.
    std::string amplified = "ge||big";
    for (int copy = 0; copy < 10'000; ++copy) amplified += "|big";
    EXPECT_EQ(ann.Ask(amplified), "MSG|12");

    ann.SendBytes(wire::Frame("me") + wire::Frame("") + wire::Frame("se|70000|gem|5") + wire::Frame("se||gem|5"));
    EXPECT_EQ(ann.Receive(), "ERR|0");
    EXPECT_EQ(ann.Receive(), "ERR|0");
    // Neither the undecodable flag sent first nor any of the gem writes above may have left a
    // value behind.
    EXPECT_EQ(ann.Ask("ge||gem|flag"), "0|none");
}

TEST_F(Robustness, SplitAndMergedRequestsAreAnsweredInOrder) {
    RawClient& client = Connect();
    // Request 0 arrives a byte at a time and requests 1 to 499 in one block, so the server can't
    // take one read for one request. Requests are encoded in the order in which they are sent.
    for (const char byte : client.Encode("ge_pu||0")) client.SendBytes({&byte, 1});
    std::string merged;
    for (int name = 1; name < 500; ++name) merged += client.Encode(fmt::format("ge_pu||{}", name));
    client.SendBytes(merged);
    for (int name = 0; name < 500; ++name) {
        // The bar on both sides keeps name 1 from matching a reply for 11.
        ASSERT_THAT(client.Receive().value(), testing::EndsWith(fmt::format("|{}|", name)));
    }
}

TEST_F(Robustness, OversizedEndlessAndPartingPeersAreDropped) {
    RawClient& bystander = Join("ann");
    const std::string huge(70'000, 'x');
    // A framed message of 70,000 bytes, the same bytes with no frame around them, and a framed
    // exit each end in a closed connection, which Receive reports as nullopt.
    for (const std::string& bytes : {wire::Frame(huge), huge, wire::Frame("exit")}) {
        RawClient& client = Connect();
        client.SendBytes(bytes);
        EXPECT_EQ(client.Receive(), std::nullopt);
    }
    EXPECT_EQ(bystander.Ask("ge||nick"), "ann");
}

TEST_F(Robustness, SilenceEndsAConnectionAndTrafficKeepsOne) {
    Reconfigure("rules.json", R"({"idle_seconds": 2})");
    RawClient& busy = Connect();
    RawClient& silent = Connect();
    // An unfinished request, so bytes alone have arrived and nothing that can be answered.
    silent.SendBytes("ge_pu|");
    char byte = 0;
    // With MSG_DONTWAIT, recv gives -1 while nothing has come and 0 once the server has closed the
    // connection. The requests in the body keep the busy client from falling silent meanwhile, and
    // the turn limit stops a loop that would never see the close.
    for (int turn = 0; recv(silent.Socket(), &byte, 1, MSG_DONTWAIT) != 0; ++turn) {
        ASSERT_LT(turn, 10'000'000);
        busy.Ask("ge_pu||ver_and");
    }
    EXPECT_EQ(busy.Ask("ge_pu||ver_and"), "ver_and|1");
}

TEST_F(Robustness, APeerThatStopsReadingOrVanishesHoldsNobodyUp) {
    // Relays as large and as many as a peer may send, past the pace of pushes too, so that the transport's own bound is
    // what they meet.
    Reconfigure("rules.json", fmt::format(R"({{"longest_relay": 65536, "relay_burst": 1000, "relays_per_second": 1000,
                                 "relay_backlog": 1000000000, {}}})",
                                          kUnpacedPushes));
    RawClient& deaf = Join("deaf");
    RawClient& flooder = Join("flooder");
    // Both enter the same arena, so that what the flooder says is relayed to the deaf client.
    deaf.Ask("pvp||in|arena 1|");
    flooder.Ask("pvp||in|arena 1|");
    constexpr std::size_t kFlood = 400;
    // 400 messages of 60,000 bytes make 24 MB that the deaf client leaves unread, yet the flooder
    // must get its ok for each.
    for (std::size_t sent = 0; sent < kFlood; ++sent) {
        ASSERT_EQ(flooder.Ask("pvp||msg|text|" + std::string(60'000, 'x')), "msg|ok");
    }
    std::size_t received = 0;
    while (deaf.Receive()) ++received;
    EXPECT_LT(received, kFlood) << "a peer that falls behind is dropped, not buffered";
    EXPECT_EQ(LogIn("deaf").Ask("ge||nick"), "deaf");

    // Each visitor sends a login and a pvp request together and is destroyed without reading a
    // reply, so the server may still be answering when the peer is gone.
    for (int visit = 0; visit < 20; ++visit) {
        RawClient vanishing(server.Port());
        vanishing.SendBytes(vanishing.Encode("login||deaf|4711|en|pc_web|q") + vanishing.Encode("pvp||in|arena 1|"));
    }
    EXPECT_EQ(flooder.Ask("chat||send|still here"), "send|ok");
    EXPECT_EQ(server.Terminate(), 0);
}

TEST_F(Robustness, NoMixOfFieldsFailsInsideTheServer) {
    // Words and fields listed twice are picked twice as often.
    const std::vector<std::string> words = FieldsOf(
        "ge|se|ad|li|pv|ge_pu|log_add|pay_ad|offerwall|inven|pakage|gacha|gacha_msg|coupon|m_l|m_g|m_r|m_d|m_s_nick|"
        "m_s_admin|rank_my|rank_msg|friend|friend|chat|pvp|pvp|login_s");
    const std::vector<std::string> fields = FieldsOf(
        "|0|1|-1|2147483647|-2147483648|ann|bob|gem|heart|login_reward|elo_point|flag|101:1|:|normal|WELCOME|db|buy|"
        "sell|send|accept|delete|my_list|req_list|msg|block|in|in|out|end|text|win|arena 1|arena 1|event_urls|'|\\|a`");
    RawClient* const clients[] = {&Join("ann"), &Join("bob")};

    // The fixed seed repeats the same requests on every run, so a failure can be reproduced.
    Random random(7);
    // Range leaves out its upper bound: the size of the list is passed, and the last index is one
    // less.
    const auto pick = [&](const auto& list) { return list[random.Range(0, static_cast<int>(std::size(list)))]; };
    for (int turn = 0; turn < 10'000; ++turn) {
        std::string request = pick(words) + '|';
        // Appends one to four fields; "pvp" with "in" and "arena 1" becomes "pvp||in|arena 1".
        for (int left = random.Range(1, 5); left > 0; --left) request += '|' + pick(fields);
        ASSERT_NE(pick(clients)->Ask(request), "MSG|10") << request << '\n' << server.Errors();
    }
}

TEST_F(Robustness, AKillLosesNothingThatWasAcknowledgedAndHalvesNothing) {
    Join("ann");
    // Six rounds, with 1, 38, 75, 112, 149 and 186 replies read before the restart.
    for (int acknowledged = 1; acknowledged < 200; acknowledged += 37) {
        RawClient& ann = LogIn("ann");
        std::string burst;
        for (int value = 1; value <= 400; ++value) burst += ann.Encode(fmt::format("se||a|{0}|b|{0}", value));
        ann.SendBytes(burst);
        for (int reply = 0; reply < acknowledged; ++reply) ASSERT_TRUE(ann.Receive());
        server.Restart();

        const auto stored = FieldsOf(LogIn("ann").Ask("ge||a|b"));
        // After 38 replies the value must be at least 38; it may be higher, as the server can have
        // stored more than the client has read.
        EXPECT_GE(std::stoi(stored.at(0)), acknowledged);
        // Each request writes one value to both names, so a difference would mean that half a
        // request was stored.
        EXPECT_EQ(stored.at(0), stored.at(1));
        // Without this reset, a high value left by one round could satisfy the next.
        LogIn("ann").Ask("se||a|0|b|0");
    }
}

TEST(StartUp, FailsWithOneClearLine) {
    const auto expectComplaint = [](LocalServer& server, const std::string& complaint) {
        // The pattern must match the whole message and allows a newline only at its end, so a
        // second line fails. The complaint is part of the pattern, hence the escaped brackets in
        // one case below.
        EXPECT_THAT([&] { server.Start(); }, ThrowsMessage<std::runtime_error>(MatchesRegex(
                                                 "exit code 1: zanquorim-server: [^\n]*" + complaint + "[^\n]*\n")));
    };

    for (const auto& [file, patch, complaint] :
         std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"rewards.json", R"({"coupons": {"WELCOME": {"goods": "999:1"}}})",
              "rewards.json: coupons: WELCOME: no such item: 999"},
             {"rewards.json", R"({"coupons": {"METEOR": {"text": {"th": null}}}})",
              "rewards.json: coupons: METEOR: text: no text in: th"},
             {"shop.json", R"({"items": {"203": {"name": {"ar": ""}}}})",
              "shop.json: items: 203: name: no text in: ar"},
             {"notices.json", R"({"notices": {"notice2": {"klingon": "..."}}})",
              "notices.json: notices: notice2: not a language: klingon"},
             {"promotions.json", R"({"offers": [{"title": "Orbit Orchard", "link": "a.b", "picture": "p.png"}]})",
              "promotions.json: offers: \\[0\\]: title: must hold a text for each language"}}) {
        LocalServer badContent;
        badContent.Patch(file, patch);
        expectComplaint(badContent, complaint);
    }

    LocalServer badDatabase;
    // A directory in the place of the database file can't be opened as one.
    std::filesystem::create_directory(badDatabase.DatabaseFile());
    expectComplaint(badDatabase, "server.db: unable to open");

    LocalServer latecomer;
    // Takes the server's port first and holds it until Start has failed.
    const int squatter = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(squatter, 0);
    const int yes = 1;
    setsockopt(squatter, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    const sockaddr_in address{AF_INET, htons(static_cast<std::uint16_t>(latecomer.Port())), {htonl(INADDR_LOOPBACK)}};
    ASSERT_EQ(bind(squatter, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(squatter, 1), 0);
    expectComplaint(latecomer, "cannot listen on " + latecomer.Address());
    close(squatter);
}

}  // namespace
}  // namespace zq::test
