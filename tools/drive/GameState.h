#pragma once

#include <nlohmann/json_fwd.hpp>

namespace zq::drive {

/// The `game` member of the answer to `look`.
nlohmann::ordered_json DescribeGame();

}  // namespace zq::drive
