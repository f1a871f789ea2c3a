/*
 * Keeps the grid of holders and creates what stands in it. A new block goes through a holder taken
 * for its cell, whose Init enters it in blockMap; an adder is entered here directly. Codes from a
 * map are turned into kinds by position in a table before they take the same path.
 */
#include "game/gameplay/board/BlockManager.h"

#include <algorithm>

#include "base/Numbers.h"
#include "engine/ui/widgets/Label.h"
#include "game/gameplay/blocks/BlockHolder.h"
#include "game/gameplay/board/HolderPool.h"
#include "game/gameplay/items/BallAdder.h"
#include "game/gameplay/items/FieldItemManager.h"
#include "game/player/DataManager.h"

namespace zq {

void BlockManager::SetNowMode(GameMode mode) {
    if (mode <= GameMode::PVP) nowMode = mode;
}

void BlockManager::SetLeftLine(int lines) {
    // A negative count shows as 0, though the panel is hidden then anyway.
    _leftLine = std::max(lines, 0);
    waveInfoObject->Child(1)->Get<Label>()->SetText(": " + std::to_string(_leftLine));
    waveInfoObject->SetActive(lines > 0 && nowMode == GameMode::STAGE);
}

BlockHolder* BlockManager::BlockAt(int x, int y) const {
    MapHolder* holder = blockMap.at(x).at(y).Get();
    // The kind is checked because adders share the grid; only a block's holder may be cast below.
    const bool isBlock = holder && holder->IsOnBoard() && holder->holderKind == GlobalDefines::g_HolderKind::BLOCK;
    return isBlock ? static_cast<BlockHolder*>(holder) : nullptr;
}

void BlockManager::Occupy(MapHolder& holder) {
    blockMap.at(holder.mapX).at(holder.mapY) = holder;
}

// Searches by id instead of by mapX and mapY, so it clears each entry of this holder and spares
// another that has taken over its cell.
void BlockManager::BlockMapRemove(const MapHolder& holder) {
    for (auto& column : blockMap) {
        for (Ref<MapHolder>& cell : column) {
            if (cell.Id() == holder.Id()) cell = {};
        }
    }
}

int BlockManager::GetAdderCount() const {
    return static_cast<int>(OnBoard(ballAdders).size());
}

void BlockManager::CreateNewBlock(BlockKind kind, int x, int y, int hitPoints, bool doubled, int subValue,
                                  int cellCode) {
    if (!GlobalDefines::IsOpenCell(x, y)) return;
    // Doubling happens here and not in Init: 50 hit points become 100, while a sub value of 1
    // alone leaves them at 50.
    TakeHolder(blockHolders, holderSample, blockParent, "Block_", x, y, GlobalDefines::g_BlockScaleX)
        .Init(kind, doubled ? SaturatingAdd(hitPoints, hitPoints) : hitPoints, doubled, subValue, cellCode);
}

void BlockManager::CreateNewAdder(int x, int y) {
    if (GlobalDefines::IsOpenCell(x, y)) Occupy(TakeHolder(ballAdders, adderSample, blockParent, "Adder_", x, y, 100));
}

void BlockManager::CreateItemByCode(int code, int x, int y) {
    using enum ItemKind;
    constexpr int kAdderCode = 7;
    constexpr std::array kKinds{JUMP, BEAM_X, BEAM_Y, BEAM_BOX, DEAD, COPY, BOUNCE, NONE, STAR};
    // Returns before the table is read, so the NONE at index 7 only keeps STAR at 8.
    if (code == kAdderCode) return CreateNewAdder(x, y);
    if (code >= 0 && code < std::ssize(kKinds)) FieldItemManager::Instance()->CreateNewHolder(kKinds[code], x, y);
}

void BlockManager::CreateHerockByCode(int code, int x, int y, int hitPoints) {
    using enum BlockKind;
    // The only special square is the doubled one.
    constexpr std::array kKinds{TRI_1, TRI_2,  TRI_3,  TRI_4,      TETRA,    HIDE,
                                TOOTH, BOMB_X, BOMB_Y, BOMB_CROSS, BOMB_BOX, UNBREAKABLE};
    // Code 4 is the square, so 20 hit points there make a doubled block of 40; other kinds keep
    // their 20.
    if (code >= 0 && code < std::ssize(kKinds)) CreateNewBlock(kKinds[code], x, y, hitPoints, kKinds[code] == TETRA);
}

void BlockManager::GameOver() {
    // Stopped first, so that no sequence of the old game goes on while the board is emptied.
    StopSequences();
    blockMap = {};
    Turn = 0;
    if (nowMode == GameMode::CLASSIC) DataManager::Instance()->classicLoadSuccess = false;
    MapObjectClear();
}

void BlockManager::MapObjectClear() {
    DiscardAll(blockHolders);
    DiscardAll(ballAdders);
    FieldItemManager::Instance()->GameOver();
}

}  // namespace zq
