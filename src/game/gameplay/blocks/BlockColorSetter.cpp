/*
 * Tints the blocks on the board row by row from one running colour cycle. SetColor groups the
 * holders by mapY and passes each group to ApplyColorsOnBlocks, which moves the shared
 * CurrentColorIndex on. The order of the rows therefore decides their colours.
 */
#include "game/gameplay/blocks/BlockColorSetter.h"

#include <map>

#include "game/gameplay/blocks/Block.h"
#include "game/gameplay/blocks/BlockHolder.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/gameplay/board/HolderPool.h"

namespace zq {
namespace {

constexpr Color kColors[] = {Color::FromBytes(255, 194, 255), Color::FromBytes(82, 166, 216),
                             Color::FromBytes(217, 137, 148), Color::FromBytes(158, 102, 170),
                             Color::FromBytes(114, 130, 189), Color::FromBytes(62, 141, 136),
                             Color::FromBytes(164, 143, 63),  Color::FromBytes(222, 183, 118),
                             Color::FromBytes(226, 147, 110), Color::FromBytes(142, 50, 60)};
// Ten colours make 18 steps, since the first and the last come up once a cycle.
constexpr int kCycleLength = 2 * (std::size(kColors) - 1);

}  // namespace

Color BlockColorSetter::ColorOfStep(int step) {
    step = std::abs(step % kCycleLength);
    // The second half runs backwards: step 12 gives colour 6, as 18 - 12 is 6.
    return kColors[std::min(step, kCycleLength - step)];
}

void BlockColorSetter::SetColor(const std::vector<Ref<BlockHolder>>& holders) {
    if (holders.empty()) return;
    std::map<int, std::vector<BlockHolder*>, std::greater<>> rows;
    for (BlockHolder* holder : OnBoard(holders)) rows[holder->mapY].push_back(holder);
    // Stored before the rows move the index on, so it is the step at which this colouring began.
    BlockManager::Instance()->SavedColorIndex = CurrentColorIndex;
    for (const auto& [y, row] : rows) ApplyColorsOnBlocks(row);
}

void BlockColorSetter::ApplyColorsOnBlocks(std::span<BlockHolder* const> row) {
    if (row.empty()) return;
    CurrentStartColorIndex = CurrentColorIndex;
    const int step = CurrentColorIndex % kCycleLength;
    for (BlockHolder* holder : row) {
        if (!holder->block->IsColored()) continue;
        holder->block->SetRowColor(holder->doub ? colorDouble : ColorOfStep(step));
        holder->BlockColorIndex = holder->doub ? -1 : step;
        // Set from the row's fixed step, so several blocks still advance it by one. A row with
        // only doubled blocks leaves the step to the next row.
        if (!holder->doub) CurrentColorIndex = step + 1;
    }
}

}  // namespace zq
