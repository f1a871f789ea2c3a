#include <chrono>

#include <fmt/core.h>

#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/net/NetSocket.h"
#include "main/MainSceneTest.h"
#include "net/NetTest.h"
#include "support/HungPort.h"

namespace zq::test {
namespace {

using Clock = std::chrono::steady_clock;
using testing::ElementsAre;

/// Half of the seven seconds that an attempt waits for its call. A step that waited on the attempt would last until the
/// attempt ends, as long as that wait; a step of a slow or busy machine lasts a small part of it.
constexpr auto kLongerThanAnyStep = std::chrono::milliseconds(3500);

/// A server whose address takes no call, so that every attempt to connect runs to its limit of seven seconds.
class HungServer : public MainSceneTest {
protected:
    HungServer() { options.server = hung.Address(); }

    static Net_ST& Net() { return Net_ST::I(); }
    static bool IsAttemptHanging() { return NetSocket::IsMade() && Net().Get_State() == SOCKET_STATE::CONNECTING; }

    /// Steps until the condition holds, and keeps the longest time between two steps.
    void Watch(const std::function<bool()>& condition, std::string_view what) {
        Await(
            [&] {
                Mark();
                return condition();
            },
            what);
    }
    /// Steps until the scene is the active one; true when an attempt hung on the way.
    bool WatchForScene(std::string_view scene) {
        bool isAttempted = false;
        Watch(
            [&] {
                isAttempted = isAttempted || IsAttemptHanging();
                return ActiveSceneName() == scene;
            },
            scene);
        return isAttempted;
    }
    /// Taps once the control can be reached.
    void WatchAndTap(std::string_view target) {
        Watch([&] { return Look().FindControl(target) != nullptr; }, target);
        Tap(target);
        Mark();
    }
    /// A step that loads a scene takes long whatever the network does, and is not counted.
    void Mark() {
        const Clock::time_point now = Clock::now();
        if (m_last && ActiveSceneName() == m_scene) longestGap = std::max(longestGap, now - *m_last);
        m_last = now;
        m_scene = ActiveSceneName();
    }

    HungPort hung;
    Ear ear;
    Clock::duration longestGap{};

private:
    std::optional<Clock::time_point> m_last;
    std::string m_scene;
};

TEST_F(HungServer, AnAttemptRunsBesideTheFramesAndEndsAsItsWaitWould) {
    Boot();
    Net().Connect(false, ear);
    const Clock::time_point begun = Clock::now();
    EXPECT_TRUE(IsAttemptHanging());
    EXPECT_TRUE(NetSocket::IsAwaitingPeer());
    const double gameTime = Time::Unscaled();
    Watch([] { return !IsAttemptHanging(); }, "the end of the attempt");
    const std::chrono::duration<double> realTime = Clock::now() - begun;
    EXPECT_GE(realTime.count(), 6.9);
    // The driver's clock does not outrun the peer that it waits on.
    EXPECT_LE(Time::Unscaled() - gameTime, realTime.count() + Time::kStep);
    EXPECT_LT(longestGap, kLongerThanAnyStep) << "a step waited on the attempt";
    RecordProperty("longest_gap_ms",
                   std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(longestGap).count()));

    // A minute offline, and then, as before, the one who asked hears that nobody answered.
    EXPECT_FALSE(Net().IsConnect());
    EXPECT_THAT(ear.states, ElementsAre(MSG_TYPE::SOCKET_CONNECTING, MSG_TYPE::SOCKET_DISCONNECT));
    game->Wait(59);
    EXPECT_THAT(ear.Take(), testing::IsEmpty());
    game->Wait(1.5);
    EXPECT_THAT(ear.Take(), ElementsAre("101:"));
    EXPECT_TRUE(IsAttemptHanging());
}

TEST_F(HungServer, TheScreenKeepsMovingAndATapIsAnsweredWhileTheCallHangs) {
    Launch();
    EXPECT_TRUE(WatchForScene("MainScene"));
    WatchAndTap("MainBGUI.EnterToMain");
    Watch(
        [] { return Scene() && Scene()->m_UI_SATATE == SceneMain::UI_STATE::READY_TOUCH && Player().isAccountLoaded; },
        "the end of the start-up");

    // Offline as it is, every request makes a new attempt at once; one must not hold up the start of a classic game.
    WatchAndTap("Classic");
    EXPECT_TRUE(WatchForScene("GameScene_stage"));
    EXPECT_LT(longestGap, kLongerThanAnyStep) << "a step waited on the attempt";
    RecordProperty("longest_gap_ms",
                   std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(longestGap).count()));
}

}  // namespace
}  // namespace zq::test
