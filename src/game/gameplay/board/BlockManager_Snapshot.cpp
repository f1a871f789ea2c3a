/*
 * Writes the board into the flat arrays of a UserData and rebuilds it from them. SaveUserdata and
 * LoadUserdata must agree on the encoding of a cell: positive hit points mark it as taken, and the
 * sign of the type tells blocks, items and adders apart. The turn number travels separately, as
 * text in Net_ST under a key chosen by mode. UndoAction returns to the last snapshot by clearing
 * the board, loading it and reading the turn back.
 */
#include "game/gameplay/board/BlockManager.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Numbers.h"
#include "engine/ui/widgets/Label.h"
#include "game/gameplay/UserData.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/gameplay/blocks/BlockColorSetter.h"
#include "game/gameplay/blocks/BlockHolder.h"
#include "game/gameplay/board/HolderPool.h"
#include "game/gameplay/items/BallAdder.h"
#include "game/gameplay/items/FieldItemManager.h"
#include "game/gameplay/items/ItemHolder.h"
#include "game/net/Net_ST.h"
#include "game/player/DataManager.h"
#include "game/player/PlayerManager.h"

namespace zq {
namespace {

using GameMode = BlockManager::GameMode;

std::string_view TurnKey(GameMode mode) {
    return mode == GameMode::CLASSIC ? "Classic" : "Stage";
}

// Cells are stored row by row. Were the board 9 wide, x 2 and y 3 would give entry 2 + 9 * 3 = 29.
std::size_t EntryOf(int x, int y) {
    return x + GlobalDefines::g_MapWidth * y;
}

}  // namespace

void BlockManager::SaveUserdata(UserData& snapshot) {
    // Emptied first, because record() takes nonzero hit points to mean that a cell is already
    // filled.
    for (auto* cells : {&snapshot.BlockHpArray, &snapshot.ObjectTypeArray, &snapshot.TypeDetailArray}) {
        cells->assign(UserData::kCells, 0);
    }
    // A cell records its first occupant.
    const auto record = [&snapshot](const MapHolder& holder, int hitPoints, int type, int detail) {
        const std::size_t entry = EntryOf(holder.mapX, holder.mapY);
        if (snapshot.BlockHpArray[entry] != 0) return;
        snapshot.BlockHpArray[entry] = hitPoints;
        snapshot.ObjectTypeArray[entry] = type;
        snapshot.TypeDetailArray[entry] = detail;
    };
    // Blocks go first and so win a cell they share with an adder or item. Their kind is stored
    // plus 1, which keeps kind 0 apart from the 0 of an adder; items store their kind negated.
    // Adders and items have no hit points and write 1 to mark the cell.
    for (const BlockHolder* block : OnBoard(blockHolders))
        record(*block, block->hp, static_cast<int>(block->kind) + 1, block->subValue);
    for (const BallAdder* adder : OnBoard(ballAdders)) record(*adder, 1, 0, 0);
    for (const ItemHolder* item : OnBoard(FieldItemManager::Instance()->itemHolders))
        record(*item, 1, -static_cast<int>(item->kind), 0);
    snapshot.ClassicColorIndex = BlockColorSetter::CurrentStartColorIndex;

    Net_ST::I().SAVETEXT(TurnKey(nowMode), std::to_string(Turn));
    if (nowMode == GameMode::STAGE) SaveBlockCount();
    if (nowMode == GameMode::CLASSIC) Log::Info("[CLASSIC] Save Turn : {}", Turn);
}

// Adds holders to whatever is there, so the board must be empty beforehand. Arrays that are too
// short make at() throw.
void BlockManager::LoadUserdata(const UserData& snapshot) {
    for (int x = 0; x < GlobalDefines::g_MapWidth; ++x) {
        for (int y = 0; y < GlobalDefines::g_EndLine; ++y) {
            const int hitPoints = snapshot.BlockHpArray.at(EntryOf(x, y));
            // Bounds a damaged negative type at END, which also keeps the negation below from
            // overflowing on the smallest int.
            const int type = std::max(snapshot.ObjectTypeArray.at(EntryOf(x, y)), -static_cast<int>(ItemKind::END));
            if (hitPoints <= 0) continue;
            if (type > 0) {
                CreateNewBlock(static_cast<BlockKind>(type - 1), x, y, hitPoints, false,
                               snapshot.TypeDetailArray.at(EntryOf(x, y)));
            } else if (type < 0) {
                FieldItemManager::Instance()->CreateNewHolder(static_cast<ItemKind>(-type), x, y);
            } else {
                CreateNewAdder(x, y);
            }
        }
    }
    Turn = StoredTurn();
    scoreText->SetText(std::to_string(Turn));
    // The first turn is coloured from index 0 here; for later turns the colouring is up to the
    // caller.
    if (IsFirstTurn()) {
        BlockColorSetter::CurrentColorIndex = 0;
        BlockColorSetter::SetColor(blockHolders);
    }
}

// Text that is not a number counts as turn 0.
int BlockManager::StoredTurn() const {
    return TryParseInt(Net_ST::I().LOADTEXT(TurnKey(nowMode), "0")).value_or(0);
}

// A stage starts at turn 0, whereas CreateWave has already raised Turn when the first classic row
// appears.
bool BlockManager::IsFirstTurn() const {
    return Turn == (nowMode == GameMode::CLASSIC ? 1 : 0);
}

void BlockManager::UndoAction() {
    PlayerManager& player = *PlayerManager::Instance();
    player.SaveInvenItem();
    // Restored before loading, since SetColor at the end continues from it, while a first turn
    // sets it back to 0 inside LoadUserdata.
    BlockColorSetter::CurrentColorIndex = SavedColorIndex;
    Log::Info("Prev First Color Index : {}", SavedColorIndex);

    const DataManager& stored = *DataManager::Instance();
    const bool isStage = nowMode == GameMode::STAGE;
    // Without a successful load for the current mode the board stays as it is, and just the items,
    // colours and turn are refreshed.
    if (isStage ? stored.stageLoadSuccess : nowMode == GameMode::CLASSIC && stored.classicLoadSuccess) {
        Log::Info("[{}] Load Success", isStage ? "STAGE" : "CLASSIC");
        if (isStage) blockCount = tempBlockCount;
        // Must come before LoadUserdata, which does not remove old holders.
        MapObjectClear();
        player.Score_Undo();
        LoadUserdata(isStage ? stored.stageUserData : stored.classicUserData);
        BallManager::Instance()->LoadBallCount();
        BallManager::Instance()->ReturnAllBall(false);
        BallManager::Instance()->SetFirstBallAtStartPoint();
    }
    Turn = StoredTurn();
    Log::Info("Saved Turn : {}", Turn);
    // LoadUserdata has already coloured a first turn.
    if (!IsFirstTurn()) BlockColorSetter::SetColor(blockHolders);
}

}  // namespace zq
