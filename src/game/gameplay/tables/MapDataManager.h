#pragma once

#include "game/frame/Singleton.h"

namespace zq {

class MapDataManager final : public Singleton<MapDataManager> {
public:
    void MapDataInit(std::string_view /*json*/, bool /*isPvp*/) {}
};

}  // namespace zq
