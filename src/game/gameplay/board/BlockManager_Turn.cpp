/*
 * Advances the board by a turn. New holders enter in row 0 and WaveBlocks then moves everything
 * down, so they come to rest in row 1. Stages and duels take the new row from wholeMap through
 * FeedLine, while classic play draws it in CreateWave, whose steps share one record of taken
 * columns. In a duel NextTurn feeds the line and reports to BoardHooks without moving the rows
 * itself. The other modes finish by refreshing the warning for the row above the end line.
 */
#include "game/gameplay/board/BlockManager.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Numbers.h"
#include "engine/scene/Dice.h"
#include "engine/ui/widgets/Label.h"
#include "game/frame/STM.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/gameplay/blocks/BlockColorSetter.h"
#include "game/gameplay/blocks/BlockHolder.h"
#include "game/gameplay/board/DeadLineWarning.h"
#include "game/gameplay/board/HolderPool.h"
#include "game/gameplay/items/BallAdder.h"
#include "game/gameplay/items/FieldItemManager.h"
#include "game/gameplay/items/ItemHolder.h"
#include "game/player/PlayerManager.h"
#include "game/pvp/BoardHooks.h"

namespace zq {
namespace {

constexpr int kWidth = GlobalDefines::g_MapWidth;
constexpr int kWarningRow = GlobalDefines::g_EndLine - 1;

/// The blocks of the classic row that follows that turn.
int DrawRowSize(int turn) {
    constexpr int kTurnsPerStep = 7;
    // At least the first, and fewer than the second. The dips are breathers.
    constexpr std::pair<int, int> kSizes[] = {{1, 3}, {1, 4},  {2, 4},  {2, 5},  {3, 5},  {2, 6},
                                              {3, 6}, {4, 7},  {4, 8},  {4, 9},  {5, 8},  {5, 9},
                                              {6, 9}, {6, 10}, {5, 11}, {6, 11}, {7, 10}, {7, 11}};
    // Each entry lasts 7 turns and the last one stays in force from turn 119. Turn 15 gives 15 / 7
    // = 2, the pair {2, 4}, and so 2 or 3 blocks.
    const auto [fewest, limit] = kSizes[std::clamp<int>(turn / kTurnsPerStep, 0, std::size(kSizes) - 1)];
    return Dice::Range(fewest, limit);
}

// Each draw happens only if the ones before it failed, so the odds are 1/5 for TRI_1, 2/15 for
// TRI_2, 2/21 for TRI_3 and 4/7 for TETRA.
BlockKind DrawBlockKind() {
    if (Dice::Range(0, 5) == 4) return BlockKind::TRI_1;
    if (Dice::Range(0, 6) == 5) return BlockKind::TRI_2;
    return Dice::Range(0, 7) == 6 ? BlockKind::TRI_3 : BlockKind::TETRA;
}

/// Tries a few random columns, and then the first free one from a side. Marks it as taken.
std::optional<int> TakeColumn(std::span<bool, kWidth> taken, bool mayScanFromRight) {
    constexpr int kAttempts = 5;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int x = Dice::Range(0, kWidth);
        // The exchange marks the column and returns its old state, so a column already taken stays
        // taken and the search goes on.
        if (!std::exchange(taken[x], true)) return x;
    }
    const bool isFromRight = mayScanFromRight && Dice::Range(0, 2) == 1;
    for (int step = 0; step < kWidth; ++step) {
        const int x = isFromRight ? kWidth - 1 - step : step;
        if (!std::exchange(taken[x], true)) return x;
    }
    return std::nullopt;
}

}  // namespace

void BlockManager::NextTurn() {
    if (nowMode == GameMode::PVP) {
        FeedLine();
        return BoardHooks::TurnEnded();
    }
    if (nowMode == GameMode::CLASSIC) CreateWave(DrawRowSize(Turn));
    if (nowMode == GameMode::STAGE) {
        // The order matters: the line is fed before the index moves past it, and Turn is raised
        // before WaveBlocks, which leaves row 0 uncoloured while Turn is 0.
        FeedLine();
        ++mapWaveIdx;
        ++Turn;
        WaveBlocks(1);
        // Comes after the move because the star goes straight into row 1, beside the line just
        // fed.
        if (_leftLine != 0 && nowMap.ballLife > BallManager::kBeginnerBalls) CreateStarAtLastLine();
        SetLeftLine(_leftLine - 1);
    }
    WarningUpdate();
}

// Puts the next map line into row 0. Outside the map it does nothing, so turns can go on after the
// last line has entered.
void BlockManager::FeedLine() {
    if (mapWaveIdx < 0 || mapWaveIdx >= std::ssize(wholeMap)) return;
    for (int x = 0; x < kWidth; ++x) PlaceCell(wholeMap[mapWaveIdx][x], x, 0, mapWaveIdx, 0, false);
}

void BlockManager::CreateWave(int blocks) {
    // Raised first because new blocks get Turn as their hit points: after turn 12, the new row
    // carries 13.
    Turn = SaturatingAdd(Turn, 1);
    BestBreakCheck();
    Columns taken{};
    // Capped at the width, since CreateWave_Block keeps drawing until it has placed them all and
    // would not end if there were more blocks than columns.
    CreateWave_Block(std::min(blocks, kWidth), taken);
    CreateWave_Adder(taken);
    // The adder has taken one column by now, so kWidth - 1 blocks would leave no room for an item.
    if (blocks < kWidth - 1) CreateWave_Item(taken);
    scoreText->SetText(std::to_string(Turn));
    WaveBlocks(1);
}

void BlockManager::CreateWave_Block(int blocks, Columns& taken) {
    constexpr int kTurnsPerDoubled = 4;
    // Every fourth turn picks one block by its order of placing; -1 matches none.
    const int doubled = Turn % kTurnsPerDoubled == 0 ? Dice::Range(0, blocks) : -1;
    for (int placed = 0; placed < blocks;) {
        const int x = Dice::Range(0, kWidth);
        const BlockKind kind = DrawBlockKind();
        // The count rises just when a free column was hit, and the comparison uses its value
        // before the increment, so it runs from 0 to blocks - 1 like the drawn number.
        if (!std::exchange(taken[x], true)) CreateNewBlock(kind, x, 0, Turn, placed++ == doubled);
    }
}

void BlockManager::CreateWave_Adder(Columns& taken) {
    if (const std::optional<int> x = TakeColumn(taken, true)) CreateNewAdder(*x, 0);
}

void BlockManager::CreateWave_Item(Columns& taken) {
    constexpr int kFirstTurnWithStars = 10;
    if (Dice::Range(0.0F, 100.0F) >= GlobalDefines::g_FieldItemChance) return;
    // The upper bound is excluded, so BEAM_CROSS itself is not drawn.
    const auto kind =
        static_cast<ItemKind>(Dice::Range(static_cast<int>(ItemKind::BEAM_X), static_cast<int>(ItemKind::BEAM_CROSS)));
    // An early star is dropped without another draw, so such a turn brings no item.
    if (kind == ItemKind::STAR && Turn < kFirstTurnWithStars) return;
    if (const std::optional<int> x = TakeColumn(taken, false))
        FieldItemManager::Instance()->CreateNewHolder(kind, *x, 0);
}

std::vector<MapHolder*> BlockManager::AllHolders() const {
    std::vector<MapHolder*> holders;
    for (MapHolder* holder : OnBoard(blockHolders)) holders.push_back(holder);
    for (MapHolder* holder : OnBoard(ballAdders)) holders.push_back(holder);
    for (MapHolder* holder : OnBoard(FieldItemManager::Instance()->itemHolders)) holders.push_back(holder);
    return holders;
}

// Moves every holder down. The columns of row 0 are noted before the move, so that
// CreateStarAtLastLine knows which cells of row 1 are taken afterwards.
void BlockManager::WaveBlocks(int rows) {
    std::vector<MapHolder*> holders = AllHolders();
    lastLineHolders.clear();
    for (const MapHolder* holder : holders) {
        if (holder->mapY == 0) lastLineHolders.push_back(holder->mapX);
    }
    if (Turn != 0) BlockColorSetter::ApplyColorsOnBlocks(GetBlocksAtLine(0));

    // The lowest go first, so that each finds its new cell free.
    std::stable_sort(holders.begin(), holders.end(),
                     [](MapHolder* left, MapHolder* right) { return left->mapY > right->mapY; });
    // After sorting, the front holder is the lowest. In a duel, one already in the warning row
    // keeps the whole board from moving.
    if (nowMode == GameMode::PVP && !holders.empty() && holders.front()->mapY == kWarningRow) {
        return Log::Info("Last block line : {}", kWarningRow);
    }
    // Allows ReachEndLine one GameOver for this move, however many holders report the end line.
    m_hasReachedEndLine = false;
    for (MapHolder* holder : holders) holder->MovePos(0, rows);
}

void BlockManager::ReachEndLine() {
    if (!std::exchange(m_hasReachedEndLine, true)) BallManager::Instance()->GameOver();
}

// Even when there is room and the limit is not reached, a star comes on about half the turns.
void BlockManager::CreateStarAtLastLine() {
    if (std::ssize(lastLineHolders) < kWidth && _createdStarCount < StarsLimitInMap && Dice::Range(0, 2) == 1) {
        CreateStar(lastLineHolders, 1);
    }
}

// The best score follows each improvement, but bestBreak lets the effect show just the first time.
// Equalling the record does not count.
void BlockManager::BestBreakCheck() {
    PlayerManager& player = *PlayerManager::Instance();
    if (player.classicScore <= player.bestscore) return;
    player.bestscore = player.classicScore;
    if (std::exchange(player.bestBreak, true)) return;

    const Ref<SceneObject> effect = SpawnEffect(nuRecordEffect, blockParent, "NuRecord", Vec3(0), Vec3(0));
    for (const Ref<Label>& label : effect->GetAllBelow<Label>()) label->SetText(STM::I().Trans("신기록"));
}

std::vector<BlockHolder*> BlockManager::GetBlocksAtLine(int row) const {
    std::vector<BlockHolder*> blocks;
    for (int x = 0; x < kWidth; ++x) {
        if (BlockHolder* holder = BlockAt(x, row)) blocks.push_back(holder);
    }
    return blocks;
}

bool BlockManager::DangerousCheck(int blocks) const {
    return std::ssize(GetBlocksAtLine(kWarningRow)) >= blocks;
}

// Needs the warning object that GameStart finds.
void BlockManager::WarningUpdate() {
    DangerousCheck(1) ? warning->WarningObjectActive(GetBlocksAtLine(kWarningRow)) : warning->DisableAll();
}

}  // namespace zq
