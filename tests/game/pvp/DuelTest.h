#pragma once

#include "game/net/records/NetBattle.h"
#include "main/MainSceneTest.h"
#include "support/LocalServer.h"
#include "support/RawClient.h"

namespace zq::test {

/// A player with a name, a flag and some stars, on the real server. The opponent is `rival`, whose every word the test
/// chooses.
class DuelTest : public MainSceneTest {
protected:
    static constexpr std::string_view kBegunAtOnce = R"({"duel_opening_seconds": 0})";

    static constexpr int kStars = 100;
    // The first league's terms.
    static constexpr int kBet = 10;
    static constexpr int kReward = 20;

    /// `values` is laid over the server's public values.
    /// The server's clock runs apart from the game's, so by default a match counts as begun at once.
    void StartServer(std::string_view values = "{}", std::string_view rules = kBegunAtOnce);
    void LogIn(const std::string& nick = "Ann");
    void OpenLeagues();
    /// Until the matching popup is up.
    void Search();

    /// `rival` enters matching, and is paired. By default its maps are the newer, so that the player picks one.
    void Pair(std::string_view introduction = "kr,999,7,m");
    void AwaitPlay();
    void Say(std::string_view payload);
    /// Every payload that `rival` has been relayed so far.
    const std::vector<std::string>& Heard();

    void Shoot(Vec2 target = {200, 600});
    /// Past the interstitial and the notices; answers the headline.
    std::string AwaitResult();
    void GoHome();
    /// Game time passes without waiting for a person.
    static void Rush(double seconds);
    void RushUntil(const std::function<bool()>& condition, std::string_view what);

    static int Stars() { return Net_ST::I().INVEN_GEM; }
    /// Past the device's copies.
    std::string OnServer(std::string_view key);
    void ExpectReadyForAnotherDuel();

    LocalServer server;
    std::optional<RawClient> rival;

private:
    std::vector<std::string> m_heard;
};

}  // namespace zq::test
