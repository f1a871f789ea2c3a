#pragma once

#include <string>

#include "engine/scene/Math.h"

namespace zq {

/// One kind of ball.
struct TableData_Ball {
    /// Such a ball waits a little higher, so as not to sink into the floor.
    bool IsLarge() const { return size >= 4; }

    std::string name;
    /// Of its picture.
    int index = 0;
    /// A class from 0 to 6.
    int size = 0;
    int damage = 0;
    int design = 0;
    int shopNum = 0;
    int shootNum = 0;
    /// Bounces off the floor before it lands.
    int bounceAble = 0;
    // At rest and in flight, as "red-green-blue".
    std::string color_stop;
    std::string color_move;
    int price = 0;
    int increasePrice = 0;
    int skillType = 0;
    Color prsColorStop;
    Color prsColorMove;
};

}  // namespace zq
