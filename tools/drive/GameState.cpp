#include "drive/GameState.h"

#include <nlohmann/json.hpp>

namespace zq::drive {

nlohmann::ordered_json DescribeGame() {
    return nlohmann::ordered_json::object();
}

}  // namespace zq::drive
