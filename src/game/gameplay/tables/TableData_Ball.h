#pragma once

namespace zq {

/// One kind of ball.
struct TableData_Ball {
    int index = 0;
    int shootNum = 0;
};

}  // namespace zq
