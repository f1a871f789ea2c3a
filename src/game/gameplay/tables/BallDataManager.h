#pragma once

#include "game/frame/Singleton.h"
#include "game/gameplay/tables/TableData_Ball.h"

namespace zq {

/// The ball table. Row 0 is the plain ball.
class BallDataManager final : public Singleton<BallDataManager> {
public:
    /// Reads the table line by line: after the line that opens the outer structure, a record runs from a line with "{"
    /// to a line with "}". A bad record throws, and the rows before it stay.
    void BallDataInit(std::string_view text);

    std::vector<TableData_Ball> data;
    bool loaded = false;
};

}  // namespace zq
