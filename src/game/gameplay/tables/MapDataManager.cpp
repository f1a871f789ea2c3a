#include "game/gameplay/tables/MapDataManager.h"

#include "base/Json.h"
#include "base/Numbers.h"
#include "game/player/PlayerManager.h"

namespace zq {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TableData_Map, index, startLine, endLine, blockConstell, itemConstell,
                                                herockConstell, blockTypeList, itemTypeList, blockLifePagoda,
                                                reverseBowl, firstBallPos, ballLife, GeneratedByTool)

void MapDataManager::MapDataInit(std::string_view text, bool isPvp) {
    const nlohmann::json file = ParseJson(text);
    // The whole file or nothing: a stage is its position in the list, so a half-read file would shift those after it.
    std::vector<TableData_Map> maps;
    for (const nlohmann::json& record : file.at("Map")) {
        // A board is sized by these, and a changed duel map is still played.
        constexpr int kFarBeyondAnyMap = 10'000;
        const TableData_Map& map = maps.emplace_back(record.get<TableData_Map>());
        for (const int number : {map.startLine, map.endLine, map.firstBallPos, map.ballLife}) {
            if (number < 0 || number > kFarBeyondAnyMap) throw FormatError("a map's measures are out of range");
        }
    }
    if (int& version = PlayerManager::Instance()->DataVersion; isPvp && version == -1) version = file.at("DataVersion");

    std::vector<TableData_Map>& list = isPvp ? pvpDataMaps : data;
    list.insert(list.end(), std::make_move_iterator(maps.begin()), std::make_move_iterator(maps.end()));
    (isPvp ? pvpLoaded : loaded) = true;
}

}  // namespace zq
