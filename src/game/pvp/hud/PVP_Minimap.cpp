/*
 * Draws the opponent's board once from the map and then switches single cells or whole lines on
 * and off. Init must run before the calls by board cell, because they convert the board's y with
 * the height it stores.
 */
#include "game/pvp/hud/PVP_Minimap.h"

#include "engine/scene/Schema.h"
#include "game/gameplay/GlobalDefines.h"
#include "game/gameplay/blocks/BlockColorSetter.h"
#include "game/gameplay/tables/TableData_Map.h"
#include "game/pvp/hud/MinimapBlock.h"

namespace zq {
namespace {

/// False for a cell without a block.
bool Shape(const MinimapBlock& cell, MinimapBlockType type) {
    using enum MinimapBlockType;
    switch (type) {
        case TETRA: cell.ChangeToNormal(); return true;
        case DOUBLE: cell.ChangeToDouble(); return true;
        case TRI_0: cell.ChangeToTriangle(0); return true;
        case TRI_90: cell.ChangeToTriangle(90); return true;
        case TRI_180: cell.ChangeToTriangle(180); return true;
        case TRI_270: cell.ChangeToTriangle(270); return true;
        case BOMB_BOX: cell.ChangeToBombBox(); return true;
        case BOMB_X: cell.ChangeToBombX(); return true;
        case BOMB_Y: cell.ChangeToBombY(); return true;
        case BOMB_CROSS: cell.ChangeToBombCross(); return true;
        default: return false;
    }
}

// Bombs are matched by their place at the end of the enum, so a type declared after them would
// turn white too.
Color ColorOf(MinimapBlockType type, int line) {
    if (type == MinimapBlockType::DOUBLE) return BlockColorSetter::colorDouble;
    return type >= MinimapBlockType::BOMB_BOX ? kWhite : BlockColorSetter::ColorOfStep(line);
}

}  // namespace

ZQ_BEHAVIOUR(PVP_Minimap);

void PVP_Minimap::Describe(Schema<PVP_Minimap>& schema) {
    schema.Field(ZQ_MEMBER(blockLineList));
}

void PVP_Minimap::Init(const Minimap& map, const TableData_Map& mapData) {
    areaHeight = mapData.LineCount();
    for (int y = 0; y < areaHeight; ++y) {
        for (int x = 0; x < GlobalDefines::g_MapWidth; ++x) {
            const MinimapBlock& cell = *Block(x, y);
            // The line is bounds-checked but the column is not, so each line of the map must hold
            // g_MapWidth entries.
            const MinimapBlockType type = map.at(y)[x];
            // An empty cell is coloured as well, but it stays hidden because Shape returns false
            // and On is not called.
            cell.SetColor(ColorOf(type, y));
            if (Shape(cell, type)) cell.On();
        }
    }
}

Ref<MinimapBlock> PVP_Minimap::Block(int index, int y) const {
    return blockLineList.at(y)->Child(0)->Child(index)->Get<MinimapBlock>();
}

Ref<MinimapBlock> PVP_Minimap::BlockOnBoard(int x, int y) const {
    const std::int64_t line = std::int64_t{areaHeight} - y;
    if (x < 0 || x >= GlobalDefines::g_MapWidth || line < 0 || line >= std::ssize(blockLineList)) return {};
    return Block(x, static_cast<int>(line));
}

void PVP_Minimap::DeactiveBlock(int x, int y) const {
    if (const Ref<MinimapBlock> cell = BlockOnBoard(x, y)) cell->Off();
}

void PVP_Minimap::ActiveBlock(int x, int y) const {
    if (const Ref<MinimapBlock> cell = BlockOnBoard(x, y)) cell->On();
}

// Takes a line of the minimap, not a y of the board, and throws when there is none.
void PVP_Minimap::ActiveLine(int lineIndex) const {
    for (const Ref<MinimapBlock>& cell : blockLineList.at(lineIndex)->GetAllBelow<MinimapBlock>()) cell->On();
}

void PVP_Minimap::DeactiveLine(int lineIndex) const {
    for (const Ref<MinimapBlock>& cell : blockLineList.at(lineIndex)->GetAllBelow<MinimapBlock>()) cell->Off();
}

}  // namespace zq
