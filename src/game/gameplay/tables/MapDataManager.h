#pragma once

#include "game/frame/Singleton.h"
#include "game/gameplay/tables/TableData_Map.h"

namespace zq {

/// The stage maps and the duel maps, read once.
class MapDataManager final : public Singleton<MapDataManager> {
public:
    /// Appends the maps of one file. Throws for text that is not a map file.
    void MapDataInit(std::string_view text, bool isPvp);

    std::vector<TableData_Map> data;
    std::vector<TableData_Map> pvpDataMaps;
    bool loaded = false;
    bool pvpLoaded = false;
};

}  // namespace zq
