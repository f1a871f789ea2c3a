#pragma once

// One table of the pools that every peer shares. Each row starts a crowd from 20 addresses that obeys every rule and
// spends its pool, and once the crowd has taken all that it can, a client of another address does the game's own steps
// and is answered within the game's patience. The rows are contributed by the files of the pools' topics.

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/LocalServer.h"

namespace zq::test {

/// How long the game waits for any reply before it gives up on it.
inline constexpr auto kGamesPatience = std::chrono::milliseconds(5100);

/// A crowd that goes on spending its pool until it goes.
class PoolCrowd {
public:
    virtual ~PoolCrowd() = default;
    /// What kept the crowd from obeying every rule or from being served as its rules allow, if anything did.
    virtual std::string Failure() { return {}; }
};

struct SharedPool {
    const char* name;
    LocalServer::Options options;
    /// Patches of the content, file and patch, in order, before the server starts.
    std::vector<std::pair<std::string, std::string>> patches;
    /// What the honest client needs before the crowd comes, such as its accounts.
    std::function<void(LocalServer&)> before;
    /// Starts the crowd, and returns it once it has taken all that it can.
    std::function<std::unique_ptr<PoolCrowd>(LocalServer&)> flood;
    /// The game's own steps from an address that is not the crowd's, each answer expected within the game's patience.
    std::function<void(LocalServer&)> honest;
    /// Checks what the crowd left behind once it has gone, such as what the file holds.
    std::function<void(const LocalServer&)> after;
};

inline void PrintTo(const SharedPool& pool, std::ostream* out) {
    *out << pool.name;
}

inline std::string NameOfPool(const testing::TestParamInfo<SharedPool>& info) {
    return info.param.name;
}

class SharedPools : public testing::TestWithParam<SharedPool> {};

}  // namespace zq::test
