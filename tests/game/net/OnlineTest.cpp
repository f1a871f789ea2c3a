/*
 * Tests how logins, offline saves and purchases hold up when a real server dies, the network goes,
 * or frames are lost or altered on the way. A test boots the client with the server's address,
 * joins and logs in, then saves and loads through the device's copy and reads the server's own
 * value apart from it, so that the two can be compared. Where a single frame matters, the client
 * is pointed at a proxy instead, which dials the server and must be in the scene before the client
 * connects.
 */
#include "game/frame/STD.h"
#include "net/FakePeer.h"
#include "net/NetTest.h"
#include "support/LocalServer.h"
#include "wire/Checksum.h"
#include "wire/Frames.h"

namespace zq::test {
namespace {

using testing::ElementsAre;

/// The client against the real server.
class Online : public NetTest {
protected:
    Online() {
        server.Start();
        options.server = server.Address();
    }

    // Runs the step to its end, which is what lets the callback write to a local by reference. A
    // step that ends without calling back counts as failed.
    bool Succeeds(Routine (Net_ST::*step)(std::function<void(const Net_Result&)>)) {
        bool isSuccess = false;
        Run((Net().*step)([&](const Net_Result& result) { isSuccess = result.IsSuccess; }));
        return isSuccess;
    }

    // QUICK_LOGIN fails on a device that has not joined, so the order is fixed. A failed ASSERT
    // leaves only this function, not the test that called it.
    void JoinAndLogIn() {
        Net().Connect();
        ASSERT_TRUE(Succeeds(&Net_ST::QUICK_JOIN));
        ASSERT_TRUE(Succeeds(&Net_ST::QUICK_LOGIN));
    }

    LocalServer server;
};

TEST_F(Online, ALaterRunLogsInToTheSameAccountAndUploadsWhatWasSavedOffline) {
    EarlierRun([&] {
        Boot();
        EXPECT_FALSE(Succeeds(&Net_ST::QUICK_LOGIN));
        JoinAndLogIn();
        EXPECT_EQ(Net().INVEN_GOLD, 500);
        Run(Net().OFF_Save({{"nick", "Ann"}}));
    });
    EarlierRun([&] {
        options.server.clear();
        Boot();
        Run(Net().OFF_Save({{"gem", "120"}}));
    });

    Boot();
    ASSERT_TRUE(Succeeds(&Net_ST::QUICK_LOGIN));
    EXPECT_EQ(STD::I().m_myNick, "Ann");
    EXPECT_EQ(Net().INVEN_GEM, 120);
    // The client already shows the 120 stars from the device while the server still has 0; it is
    // the load below that sends them up.
    EXPECT_EQ(OnServer("gem"), "0");
    Run(Net().OFF_Load());
    EXPECT_EQ(OnServer("gem"), "120");
}

TEST_F(Online, OnlyAnUnknownAccountIsForgotten) {
    Boot();
    JoinAndLogIn();
    const std::string id = Net().LoginId();
    Net().SAVETEXT("LOGIN_PASS", "wrong");
    EXPECT_FALSE(Succeeds(&Net_ST::QUICK_LOGIN));
    EXPECT_EQ(Net().LOADTEXT("LOGIN_UID"), id);

    Net().SAVETEXT("LOGIN_UID", "nobody");
    EXPECT_FALSE(Succeeds(&Net_ST::QUICK_LOGIN));
    // The joined text is empty only if both entries are, so an unknown id takes the password with
    // it.
    EXPECT_EQ(Net().LOADTEXT("LOGIN_UID") + Net().LOADTEXT("LOGIN_PASS"), "");
    EXPECT_THAT(
        errors.Take(),
        ElementsAre(testing::HasSubstr("SERVER_MSG_PASSWORD_WRONG"),
                    testing::StartsWith("네트워크 에러 Check_Login_2: SERVER_MSG_NOT_FOUND_ID[login||nobody|***|")));
}

TEST_F(Online, AfterTheServerDiesItGoesOfflineForAMinuteAndThenLogsInByItself) {
    Boot();
    JoinAndLogIn();
    Run(Net().OFF_Save({{"best_score", "900"}}));
    game->Wait(6);
    Net().Connect(false, ear);
    server.Kill();
    Await([&] { return !ear.heard.empty(); }, "the failed reconnect", 3600);
    EXPECT_THAT(ear.Take(), ElementsAre("101:"));

    // The server is back before the wait begins, so the 59 seconds offline are the client's own
    // pause.
    server.Start();
    game->Wait(59);
    EXPECT_FALSE(Net().IsConnect());
    Await([] { return Net().IsConnect(); }, "the reconnect");
    // The test has not logged in again since the kill, yet the account's value can be read.
    EXPECT_EQ(OnServer("best_score"), "900");
}

TEST_F(Online, APurchaseSeesTheStarsThatWereEarnedOffline) {
    Boot();
    JoinAndLogIn();
    game->SetNetwork(false);
    game->Wait(1);
    Run(Net().OFF_Save({{"gem", "50"}}));
    EXPECT_EQ(Pending(), "gem");
    game->SetNetwork(true);
    Await([] { return Net().IsConnect(); }, "the reconnect");

    // Sent back to back: the first purchase can succeed only if the 50 stars reach the server
    // before it.
    Net().Call_InvenDB(ear);
    Net().Call_InvenBuy(ear, "201:1");
    Net().Call_InvenBuy(ear, "205:1");
    Await([&] { return ear.heard.size() == 3; }, "three replies");
    EXPECT_THAT(ear.Take(), ElementsAre("32:ok", "35:ok", "35:fail"));
    // Just one price is gone, so the refused purchase cost nothing.
    EXPECT_EQ(Net().INVEN_GEM, 50 - Net().DIC_JSON_PRICE_DB.value().At(201).buy_gem);
    EXPECT_EQ(Net().JSON_INVEN_NOW.value().item_list.at(0).id, 201);
}

/// Relays frames between the game and the server, and can cut the line at one of them, or change what the server says.
class CuttingProxy final : public Behaviour {
public:
    /// Takes a reply of the server, less its checksum, and answers what goes to the game, and whether it goes sealed.
    using Rewrite = std::function<std::pair<std::string, bool>(std::string_view)>;

    CuttingProxy(FakePeer& front, int serverPort) : m_front(front), m_serverPort(serverPort) {}

    /// Counts the moments before and after each frame from now on.
    void CutAt(int moment) { m_momentsLeft = moment; }
    // Also true before the first CutAt, as the counter rests below zero.
    bool HasCut() const { return m_momentsLeft < 0; }
    /// For every reply from now on; none for none.
    void RewriteReplies(Rewrite rewrite) { m_rewrite = std::move(rewrite); }

private:
    void OnFrame() override {
        if (m_front.Accept()) m_back.emplace(Line::Dial(m_serverPort));
        if (m_back) Relay(*m_front.line, *m_back);
        // Asked again, as the first relay may have cut the line. Both ends are dropped together,
        // so m_back answers for the front line too.
        if (m_back) Relay(*m_back, *m_front.line);
    }

    void Relay(Line& from, const Line& to) {
        std::optional<std::string> frame = from.Hear();
        // After a cut `from` and `to` refer to lines that are gone, so neither may be used. The
        // frame just heard is lost.
        if (!frame || Cuts()) return;
        if (&from == &*m_back) frame = Rewritten(*frame);
        to.Say(*frame);
        Cuts();
    }

    std::string Rewritten(const std::string& frame) {
        // The greeting carries the key for the checksums, so each new connection renews the seal.
        if (frame.starts_with(wire::kGreeting)) {
            m_seal = wire::Checksum(static_cast<std::uint16_t>(std::stoi(frame.substr(wire::kGreeting.size()))));
        }
        const std::optional<wire::Message> reply = wire::SplitMessage(frame);
        if (!m_rewrite || !reply || wire::IsPush(frame)) return frame;
        const auto [text, isSealed] = m_rewrite(fmt::format("{}||{}", reply->command, reply->fields));
        // The rewrite saw the text without its checksum, so a changed reply needs a new one to
        // pass as the server's.
        return isSealed ? m_seal.Seal(text) : text;
    }

    bool Cuts() {
        // CutAt(0) loses the next frame; CutAt(3) lets two frames through and cuts after the
        // second. The counter then stays below zero, so one call gives one cut.
        if (m_momentsLeft-- != 0) return false;
        m_front.line.reset();
        m_back.reset();
        return true;
    }

    FakePeer& m_front;
    std::optional<Line> m_back;
    int m_serverPort;
    int m_momentsLeft = -1;
    Rewrite m_rewrite;
    wire::Checksum m_seal;
};

TEST_F(Online, ACutBeforeOrAfterAnyFrameOfASaveAndLoadLosesNoValue) {
    constexpr int kFramesOfTheExchange = 4;
    FakePeer front;
    options.server = front.Address();
    Boot();
    const Ref<CuttingProxy> proxy = SceneObject::Create("Proxy")->Add<CuttingProxy>(front, server.Port());
    JoinAndLogIn();

    for (int moment = 0; moment < 2 * kFramesOfTheExchange; ++moment) {
        SCOPED_TRACE(moment);
        // A new score each round, so that a value left from the round before cannot pass.
        const std::string score = std::to_string(1000 + moment);
        game->Wait(8);
        proxy->CutAt(moment);
        Run(Net().OFF_Save({{"best_score", score}}));
        Finish(BeginLoad({{"best_score", "0"}}));
        // Fails if the exchange had fewer moments than the loop assumes.
        EXPECT_TRUE(proxy->HasCut());
        EXPECT_EQ(loaded.At("best_score"), score);
        EXPECT_EQ(OnServer("best_score"), score);
    }
}

TEST_F(Online, AReplyCutShortNeverCountsAsTheRecordOfTheProgress) {
    const std::string progress = R"({"clearStar":[3,3],"starMoney":6})";
    const PrivateValues asked{{"nick", ""}, {"stage_state", ""}, {"best_score", "0"}};
    // Each shortens the reply to that fetch as a server that errs or lies might, but for the last, which a damaged line
    // gives, with a checksum that holds.
    const auto cutRecord = [](std::string_view reply) {
        // Keeps the text up to and including "[3," and adds the score again: the record is broken,
        // but the reply still has its three fields.
        const std::size_t cut = reply.find("[3,");
        return std::pair(std::string(reply.substr(0, cut == std::string_view::npos ? reply.size() : cut + 3)) + "|300",
                         true);
    };
    const auto dropFields = [](std::string_view reply) {
        return std::pair(std::string(reply.substr(0, reply.find("|{"))), true);
    };
    const auto damageLine = [](std::string_view reply) {
        return std::pair(std::string(reply.substr(0, reply.size() - 4)), false);
    };
    const std::vector<std::tuple<const char*, CuttingProxy::Rewrite, std::string>> cases{
        {"the record cut short", cutRecord, ""},
        {"the fields after the nickname dropped", dropFields, "the reply to ge does not read as its request expects"},
        {"the frame cut short", damageLine, "네트워크 에러 OFF_Load 2 :ERR"},
    };

    FakePeer front;
    options.server = front.Address();
    Boot();
    const Ref<CuttingProxy> proxy = SceneObject::Create("Proxy")->Add<CuttingProxy>(front, server.Port());
    JoinAndLogIn();
    Run(Net().OFF_Save({{"nick", "Ann"}, {"stage_state", progress}, {"best_score", "300"}}));
    ASSERT_EQ(Pending(), "");

    for (const auto& [name, rewrite, error] : cases) {
        SCOPED_TRACE(name);
        // Only the fetch is changed; other replies pass as they were. The rewrite is taken off
        // before OnServer, which fetches with the same command.
        proxy->RewriteReplies([&](std::string_view reply) {
            return reply.starts_with("ge|") ? rewrite(reply) : std::pair(std::string(reply), true);
        });
        Finish(BeginLoad(asked));
        proxy->RewriteReplies({});
        EXPECT_EQ(loaded.At("stage_state"), progress);
        EXPECT_EQ(loaded.At("best_score"), "300");
        EXPECT_EQ(Net().LOADTEXT("PRIVATE_VALUE_stage_state"), progress);
        // Nor does the device send what it holds over what the server may hold.
        EXPECT_EQ(Pending(), "");
        EXPECT_EQ(OnServer("stage_state"), progress);
        if (error.empty()) continue;
        EXPECT_THAT(errors.Take(), testing::Contains(testing::HasSubstr(error)));
    }
}

}  // namespace
}  // namespace zq::test
