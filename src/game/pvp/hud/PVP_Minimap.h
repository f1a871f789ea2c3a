#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/pvp/MinimapBlockType.h"

namespace zq {

class MinimapBlock;
struct TableData_Map;

/// The opponent's board in small. Both play the same map, so it is drawn from the player's own, and then only loses
/// the cells that the opponent reports as broken.
class PVP_Minimap : public Behaviour {
public:
    static void Describe(Schema<PVP_Minimap>& schema);

    void Init(const Minimap& map, const TableData_Map& mapData);
    /// Column `index` of line `y`. Throws when there is no such cell.
    Ref<MinimapBlock> Block(int index, int y) const;

    // By cell of the board. One that lies outside the minimap is skipped.
    void DeactiveBlock(int x, int y) const;
    void ActiveBlock(int x, int y) const;
    void test(int x, int y) const { DeactiveBlock(x, y); }

    void ActiveLine(int lineIndex) const;
    void DeactiveLine(int lineIndex) const;

private:
    Ref<MinimapBlock> BlockOnBoard(int x, int y) const;

    /// The first child of each holds its cells.
    std::vector<Ref<SceneObject>> blockLineList;
    int areaHeight = 0;
};

}  // namespace zq
