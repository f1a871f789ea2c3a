/*
 * Floods a fresh server with one shared pool's crowd and checks that the honest client is still
 * served.
 */
#include "SharedPools.h"

namespace zq::test {

TEST_P(SharedPools, ACrowdOf20AddressesLeavesAClientOfAnotherTheGamesStepsWithinItsPatience) {
    const SharedPool& pool = GetParam();
    LocalServer server(pool.options);
    for (const auto& [file, patch] : pool.patches) server.Patch(file, patch);
    server.Start();
    if (pool.before) pool.before(server);
    {
        // The crowd lives in this block, so its flood ends before `after` runs.
        const std::unique_ptr<PoolCrowd> crowd = pool.flood(server);
        ASSERT_TRUE(crowd) << "the crowd never took all that it could";
        pool.honest(server);
        EXPECT_EQ(crowd->Failure(), "");
    }
    if (pool.after) pool.after(server);
}

}  // namespace zq::test
