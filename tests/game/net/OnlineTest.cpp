#include "game/frame/STD.h"
#include "net/FakePeer.h"
#include "net/NetTest.h"
#include "support/LocalServer.h"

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

    bool Succeeds(Routine (Net_ST::*step)(std::function<void(const Net_Result&)>)) {
        bool isSuccess = false;
        Run((Net().*step)([&](const Net_Result& result) { isSuccess = result.IsSuccess; }));
        return isSuccess;
    }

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

    server.Start();
    game->Wait(59);
    EXPECT_FALSE(Net().IsConnect());
    Await([] { return Net().IsConnect(); }, "the reconnect");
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

    Net().Call_InvenDB(ear);
    Net().Call_InvenBuy(ear, "201:1");
    Net().Call_InvenBuy(ear, "205:1");
    Await([&] { return ear.heard.size() == 3; }, "three replies");
    EXPECT_THAT(ear.Take(), ElementsAre("32:ok", "35:ok", "35:fail"));
    EXPECT_EQ(Net().INVEN_GEM, 50 - Net().DIC_JSON_PRICE_DB.value().At(201).buy_gem);
    EXPECT_EQ(Net().JSON_INVEN_NOW.value().item_list.at(0).id, 201);
}

/// Relays frames between the game and the server, and can cut the line at one of them.
class CuttingProxy final : public Behaviour {
public:
    CuttingProxy(FakePeer& front, int serverPort) : m_front(front), m_serverPort(serverPort) {}

    /// Counts the moments before and after each frame from now on.
    void CutAt(int moment) { m_momentsLeft = moment; }
    bool HasCut() const { return m_momentsLeft < 0; }

private:
    void OnFrame() override {
        if (m_front.Accept()) m_back.emplace(Line::Dial(m_serverPort));
        if (m_back) Relay(*m_front.line, *m_back);
        if (m_back) Relay(*m_back, *m_front.line);
    }

    void Relay(Line& from, const Line& to) {
        const std::optional<std::string> frame = from.Hear();
        if (!frame || Cuts()) return;
        to.Say(*frame);
        Cuts();
    }

    bool Cuts() {
        if (m_momentsLeft-- != 0) return false;
        m_front.line.reset();
        m_back.reset();
        return true;
    }

    FakePeer& m_front;
    std::optional<Line> m_back;
    int m_serverPort;
    int m_momentsLeft = -1;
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
        const std::string score = std::to_string(1000 + moment);
        game->Wait(8);
        proxy->CutAt(moment);
        Run(Net().OFF_Save({{"best_score", score}}));
        Finish(BeginLoad({{"best_score", "0"}}));
        EXPECT_TRUE(proxy->HasCut());
        EXPECT_EQ(loaded.At("best_score"), score);
        EXPECT_EQ(OnServer("best_score"), score);
    }
}

}  // namespace
}  // namespace zq::test
