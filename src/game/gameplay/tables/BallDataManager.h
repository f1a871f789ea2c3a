#pragma once

#include "game/frame/Singleton.h"
#include "game/gameplay/tables/TableData_Ball.h"

namespace zq {

class BallDataManager final : public Singleton<BallDataManager> {
public:
    void BallDataInit(std::string_view /*json*/) {}

    std::vector<TableData_Ball> data;
};

}  // namespace zq
