/*
 * Carries out the effects that strike many cells at once: sweeps of rows, damage to the whole
 * board, item beams and bomb blocks. EraseLine and DestroyLine describe their reach as an Area,
 * let HitArea deal the damage and then show the matching effect. Beams deal a given power, while
 * bombs pass no power and take all the hit points of a block. The sweeps that items trigger save
 * the user data when done, and a full break also starts EndTurnAfterItem to move the game on.
 */
#include "game/gameplay/board/BlockManager.h"

#include <algorithm>

#include "base/Numbers.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/gameplay/blocks/Block.h"
#include "game/gameplay/blocks/BlockHolder.h"
#include "game/gameplay/board/HolderPool.h"
#include "game/gameplay/items/BallAdder.h"
#include "game/gameplay/items/FieldItemManager.h"
#include "game/player/DataManager.h"
#include "game/screens/effects/BoardEffects.h"

namespace zq {
namespace {

constexpr int kLastColumn = GlobalDefines::g_MapWidth - 1;
constexpr int kEndLine = GlobalDefines::g_EndLine;
constexpr Vec3 kEffectScale{100, 100, 0};
constexpr Vec3 kInFront{0, 0, -1};

}  // namespace

// Breaks rows 1 to rows and lifts what remains by as many. With rows 3, a block in row 2 breaks
// and one in row 5 ends in row 2.
void BlockManager::BreakRollUp(int rows) {
    const std::vector<BlockHolder*> blocks = OnBoard(blockHolders);
    // With no block below the swept rows nothing would be left, so this becomes a full break,
    // which also ends the turn. An empty board takes this way too.
    if (std::none_of(blocks.begin(), blocks.end(), [rows](const BlockHolder* holder) { return holder->mapY > rows; })) {
        return BreakBlockAll(1);
    }
    BreakHorizonLine(1, rows);
    for (BlockHolder* holder : blocks) holder->MovePos(0, -rows);
    for (BallAdder* adder : OnBoard(ballAdders)) adder->MovePos(0, -rows);
    FieldItemManager::Instance()->WaveItems(0, -rows);
    DataManager::Instance()->Save_userdata(nowMode);
}

// Both bounds are inclusive. Blocks collapse, adders are just switched off, and items are left to
// their own manager.
void BlockManager::BreakHorizonLine(int firstRow, int lastRow) {
    const auto isInRows = [&](const MapHolder* holder) { return holder->mapY >= firstRow && holder->mapY <= lastRow; };
    for (BlockHolder* holder : OnBoard(blockHolders)) {
        if (isInRows(holder)) holder->block->CollapseSelf();
    }
    for (BallAdder* adder : OnBoard(ballAdders)) {
        if (isInRows(adder)) adder->Object().SetActive(false);
    }
    FieldItemManager::Instance()->BreakHorizonLine(firstRow, lastRow);
}

// A ratio below 1 takes that share of each block's hit points, rounded down: 0.5 of 5 takes 2, and
// 0.5 of 1 takes nothing. From 1 upwards the blocks break outright and the turn ends.
void BlockManager::BreakBlockAll(float ratio) {
    for (BlockHolder* holder : OnBoard(blockHolders)) {
        ratio >= 1 ? holder->block->CollapseSelf()
                   : holder->block->CollapseSelf(FloorToInt(holder->hp * double{ratio}), true);
        holder->block->AlphaLayerApper();
    }
    if (ratio >= 1) {
        BallManager::Instance()->SetGameState(TurnState::OVER);
        BallManager::Instance()->calledTurnEnd = false;
        // Ends a routine still running from an earlier item, so that two of them cannot both call
        // NextTurn.
        m_itemTurn.Stop();
        m_itemTurn = Start(EndTurnAfterItem());
    }
    DataManager::Instance()->Save_userdata(nowMode);
}

// Plays the end of a turn without a shot: a beat, the next turn, another beat, then WAIT. After
// each beat it holds until the state is no longer POPUP, since setting a state earlier would
// overwrite the one that marks an open popup.
Routine BlockManager::EndTurnAfterItem() {
    constexpr double kBeatSeconds = 0.5;
    const Ref<BallManager> balls = BallManager::Instance();
    const auto isUnpaused = [balls] { return balls->GameState() != TurnState::POPUP; };

    co_await WaitForSeconds(kBeatSeconds);
    co_await WaitUntil(isUnpaused);
    balls->NextTurn();
    balls->SetGameState(TurnState::OVER);

    co_await WaitForSeconds(kBeatSeconds);
    co_await WaitUntil(isUnpaused);
    balls->SetGameState(TurnState::WAIT);
}

// An empty board also counts as true.
bool BlockManager::AllBlockHpCheckAs1() const {
    const std::vector<BlockHolder*> blocks = OnBoard(blockHolders);
    return std::none_of(blocks.begin(), blocks.end(), [](const BlockHolder* holder) { return holder->hp > 1; });
}

// Clears the row just above the end line, the same one WarningUpdate watches.
void BlockManager::RescueOneTime() {
    for (BlockHolder* holder : GetBlocksAtLine(kEndLine - 1)) holder->block->CollapseSelf();
    DataManager::Instance()->Save_userdata(nowMode);
}

// A row beam ignores x and a column beam ignores y. Kinds without a branch here do nothing.
void BlockManager::EraseLine(ItemKind beam, int x, int y, int power) {
    if (beam == ItemKind::BEAM_X) {
        HitArea(Area::Row(y), power);
        ShowBeam(beamSample, "BeamX", false, y);
    } else if (beam == ItemKind::BEAM_Y) {
        HitArea(Area::Column(x), power);
        ShowBeam(beamSample, "BeamY", true, x);
    } else if (beam == ItemKind::BEAM_BOX) {
        HitArea(Area::Box(x, y), power);
        ShowBox(beamoxSample, "BeamBox", x, y);
    }
}

// The tests are separate rather than chained because BOMB_CROSS needs both the column and the row.
void BlockManager::DestroyLine(BlockKind bomb, int x, int y) {
    if (bomb == BlockKind::BOMB_Y || bomb == BlockKind::BOMB_CROSS) {
        HitArea(Area::Column(x), std::nullopt);
        ShowBeam(beamExSample, "ExplosionY", true, x);
    }
    if (bomb == BlockKind::BOMB_X || bomb == BlockKind::BOMB_CROSS) {
        HitArea(Area::Row(y), std::nullopt);
        ShowBeam(beamExSample, "ExplosionX", false, y);
    }
    if (bomb == BlockKind::BOMB_BOX) {
        HitArea(Area::Box(x, y), std::nullopt);
        ShowBox(beamExBoxSample, "ExplosionBox", x, y);
    }
}

BlockManager::Area BlockManager::Area::Row(int y) {
    return {0, y, kLastColumn, y};
}

BlockManager::Area BlockManager::Area::Column(int x) {
    return {x, 0, x, kEndLine};
}

// Clamped to the board, so the usual 3 by 3 cells shrink at the edges: around (0, 0) it covers
// columns 0 to 1 and rows 0 to 1.
BlockManager::Area BlockManager::Area::Box(int x, int y) {
    return {std::max(x - 1, 0), std::max(y - 1, 0), std::min(x + 1, kLastColumn), std::min(y + 1, kEndLine - 1)};
}

// All four bounds are inclusive. Without a power each block is hit for its own hit points; empty
// cells and unbreakable blocks are skipped.
void BlockManager::HitArea(Area area, std::optional<int> power) {
    for (int x = area.left; x <= area.right; ++x) {
        for (int y = area.top; y <= area.bottom; ++y) {
            const BlockHolder* holder = BlockAt(x, y);
            if (holder && holder->IsBreakable()) holder->block->CollapseSelf(power.value_or(holder->hp), false);
        }
    }
}

void BlockManager::ShowBeam(const Ref<SceneObject>& sample, std::string name, bool isColumn, int line) {
    // The mask keeps the one coordinate that places the beam and zeroes the other, so the beam is
    // centred along its length. A row beam is multiplied by (0, 1, 0) and keeps just its height.
    const Vec3 position = GlobalDefines::CellPosition(line, line) * Vec3(isColumn, !isColumn, 0);
    // The length is set along the sample's own x axis, and a column beam is then turned by 90
    // degrees.
    SpawnEffect(sample, blockParent, std::move(name), position, {isColumn ? 8000 : 10'000, 100, 0})
        ->SetLocalRotation(isColumn ? 90 : 0);
}

void BlockManager::ShowBox(const Ref<SceneObject>& sample, std::string name, int x, int y) {
    SpawnEffect(sample, blockParent, std::move(name), GlobalDefines::CellPosition(x, y), kEffectScale);
}

void BlockManager::MakeNewBoom(const BlockHolder& holder, int score) {
    // The number is the current count of adders, so two effects can bear the same name; do not
    // look one up by it.
    const Ref<SceneObject> boom = SpawnEffect(boomSample, blockParent, "Boom_" + std::to_string(ballAdders.size()),
                                              holder.Object().LocalPosition() + kInFront, Vec3(1));
    for (const Ref<Sprite>& shard : boom->GetAllBelow<Sprite>()) shard->SetTint(holder.block->DebrisColor());
    boom->Get<boomDestroy>()->Init(score);
}

void BlockManager::Explosion(const BlockHolder& holder) {
    SpawnEffect(ExplosionSample, blockParent, "Explosion_" + std::to_string(ballAdders.size()),
                holder.Object().LocalPosition() + kInFront, kEffectScale);
}

}  // namespace zq
