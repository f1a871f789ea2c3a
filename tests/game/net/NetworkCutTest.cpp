#include "engine/scene/Time.h"
#include "game/pvp/PVP_System.h"
#include "pvp/DuelTest.h"

namespace zq::test {
namespace {

/// The network goes and comes back in the middle of a duel against a person, who keeps saying that it is there.
using NetworkCut = DuelTest;

TEST_F(NetworkCut, AShortCutCostsTheClientOnlyItsLengthSoTwoDoNotLoseADuel) {
    constexpr double kCut = 4;
    // The reachability is polled every half second, and the test looks a tenth of a second at a time.
    constexpr double kNoticed = 0.7;
    StartServer();
    LogIn();
    Search();
    Pair();
    AwaitPlay();

    for (int cut = 0; cut < 2; ++cut) {
        const double begun = Time::Unscaled();
        game->SetNetwork(false);
        Rush(kCut);
        game->SetNetwork(true);
        RushUntil([] { return Net_ST::I().IsConnect(); }, "the connection");
        const double offline = Time::Unscaled() - begun;
        EXPECT_LT(offline, kCut + kNoticed) << "cut " << cut;
        RecordProperty(fmt::format("offline_seconds_{}", cut), fmt::format("{:.2f}", offline));
        RushUntil([] { return Net_ST::I().Get_State() == SOCKET_STATE::MSGREADY; }, "the greeting");
        Say("C");
    }
    Rush(2);
    EXPECT_TRUE(PVP_System::Instance()->GameStarted());
    EXPECT_FALSE(Look().HasPopup("ScriptPopupOk"));
}

}  // namespace
}  // namespace zq::test
