#include <csignal>
#include <cstdlib>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "KilledPlayer.h"
#include "base/Numbers.h"
#include "base/Random.h"
#include "game/net/Net_ST.h"

namespace zq::test {
namespace {

constexpr int kFortune = 1'000'000;
constexpr int kPrice = 7;

/// A player who buys ball after ball, so that stars and balls together are always worth the same.
class Kills : public KilledPlayer {
protected:
    static void ExpectNothingLostOrGained() {
        EXPECT_EQ(Net_ST::I().INVEN_GEM + kPrice * Player().GetInvenBallCount(), kFortune);
    }

    /// In a process of its own, which dies somewhere in the middle of a purchase, a save or an upload.
    void BuyUntilKilled(std::uint64_t seed) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            Random random(seed);
            Enter(random.Range(0, 4) != 0);
            ExpectNothingLostOrGained();
            std::fflush(nullptr);
            if (HasFailure()) _exit(EXIT_FAILURE);

            // It is never read, but kills the process while the loop below runs.
            const std::jthread killer =  // NOLINT(clang-analyzer-deadcode.DeadStores)
                KillAfter(std::chrono::microseconds(random.Range(0, 150'000)));
            for (;;) {
                Player().AddBall(random.Range(0, 44), kPrice);
                for (int frames = random.Range(1, 8); frames > 0; --frames) game->Step();
            }
        }
        const int status = AwaitChild(child, 120s, "run " + std::to_string(seed));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "in run " << seed;
    }
};

/// ZQ_KILLS asks for a longer series.
TEST_F(Kills, LeaveEveryPurchaseMadeOrNotMade) {
    Serve(kFortune);
    EarlierRun([&] { Enter(true); });

    const char* asked = std::getenv("ZQ_KILLS");
    for (int run = 0; run < (asked ? ParseInt(asked) : 8) && !HasFailure(); ++run) BuyUntilKilled(run);

    Enter(true);
    ExpectNothingLostOrGained();
    EXPECT_GT(Player().GetInvenBallCount(), 0);
}

}  // namespace
}  // namespace zq::test
